import QtQuick
import Larkspire.UIKit

// The root of the notch window: the interactive body pinned to the top centre,
// the file drop target over it, and the notch scale handed to every view
// inside. Settings arrive as properties from the composition root.
Item {
    id: root

    required property QtObject viewModel
    property alias backgroundStyle: notchBody.backgroundStyle
    property alias glassTint: notchBody.glassTint
    property alias isShowNotchStrokeEnabled: notchBody.isShowNotchStrokeEnabled
    property alias isDefaultActivityStrokeEnabled: notchBody.isDefaultActivityStrokeEnabled
    property alias strokeOpacity: notchBody.strokeOpacity
    property alias strokeWidth: notchBody.strokeWidth
    property alias isHiddenInFullscreen: notchBody.isHiddenInFullscreen
    property alias contextMenu: notchBody.contextMenu
    property alias dropDestination: drop.destination
    readonly property alias body: notchBody
    readonly property alias dropOverlay: drop

    NotchEnvironment.notchScale: viewModel.notchModel.scale

    NotchInteractiveBody {
        id: notchBody
        objectName: "notchBody"
        anchors.horizontalCenter: parent.horizontalCenter
        viewModel: root.viewModel

        NotchDropOverlay {
            id: drop
            anchors.fill: parent
        }
    }
}
