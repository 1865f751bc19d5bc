pragma ComponentBehavior: Bound

import QtQuick
import Larkspire.UIKit
import Larkspire.Features.AirDrop
import Larkspire.Features.FileTray

// Both drop zones while files are dragged towards the notch: AirDrop on the
// left, the tray on the right, equally wide and 12 points apart; only the
// zone under the pointer is lit.
Item {
    id: view
    objectName: "dragAndDropCombinedNotchView"

    property AirDropNotchViewModel model
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland
    readonly property real inset: isDynamicIsland ? 10 : 36
    readonly property real verticalInset: isDynamicIsland ? 10 : 12
    readonly property string targeted: model !== null ? model.targetedDropTarget : ""

    Row {
        id: zones
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: view.inset
        anchors.rightMargin: view.inset
        anchors.bottomMargin: view.verticalInset
        height: Math.min(90, Math.max(0, view.height - 2 * view.verticalInset))
        spacing: 12

        Repeater {
            model: ["airDrop", "tray"]
            delegate: DragAndDropDropZoneContent {
                required property string modelData
                width: (zones.width - zones.spacing) / 2
                height: zones.height
                target: modelData
                isTargeted: view.targeted === modelData
            }
        }
    }
}
