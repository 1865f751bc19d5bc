import QtQuick
import Larkspire.Features.FileTray

// The tray's drop zone while files are dragged towards the notch: a dashed
// rounded target at the bottom of the notch, at most 90 points high, lit
// while the pointer is over it.
Item {
    id: view
    objectName: "trayNotchView"

    property FileTrayPanelModel model
    // Holds `targetedDropTarget`, the zone under the pointer; none: never lit.
    property var zoneState: null
    readonly property bool isTargeted: zoneState !== null && zoneState.targetedDropTarget === "tray"

    TrayDropZoneContent {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 36
        anchors.rightMargin: 36
        anchors.bottomMargin: 12
        height: Math.min(90, Math.max(0, parent.height - 24))
        isTargeted: view.isTargeted
    }
}
