import QtQuick

// One drop zone by its target: the AirDrop card for "airDrop", the tray's
// dashed target for "tray"; only the target's own view is shown and named.
Item {
    id: zone

    property string target: "tray"
    property bool isTargeted: false

    AirDropDropZoneContent {
        objectName: zone.target === "airDrop" ? "airDropDropZone" : ""
        anchors.fill: parent
        visible: zone.target === "airDrop"
        isTargeted: zone.isTargeted
    }
    TrayDropZoneContent {
        objectName: zone.target === "tray" ? "trayDropZone" : ""
        anchors.fill: parent
        visible: zone.target === "tray"
        isTargeted: zone.isTargeted
    }
}
