import QtQuick
import Larkspire.Features.AirDrop
import Larkspire.Features.FileTray

// The AirDrop drop zone while files are dragged towards the notch and AirDrop
// is the only zone: one card at the bottom of the notch, at most 90 points
// high, lit while the pointer is over it.
Item {
    id: view
    objectName: "airDropNotchView"

    property AirDropNotchViewModel model

    AirDropDropZoneContent {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 36
        anchors.rightMargin: 36
        anchors.bottomMargin: 12
        height: Math.min(90, Math.max(0, parent.height - 24))
        isTargeted: view.model !== null && view.model.targetedDropTarget === "airDrop"
    }
}
