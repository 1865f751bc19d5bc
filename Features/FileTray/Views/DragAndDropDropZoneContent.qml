import QtQuick

// One drop zone by its target: the AirDrop card for "airDrop", the tray's
// dashed target for "tray".
Item {
    id: zone

    property string target: "tray"
    property bool isTargeted: false

    AirDropDropZoneContent {
        anchors.fill: parent
        visible: zone.target === "airDrop"
        isTargeted: zone.isTargeted
    }
    TrayDropZoneContent {
        anchors.fill: parent
        visible: zone.target === "tray"
        isTargeted: zone.isTargeted
    }
}
