import QtQuick
import Larkspire.Gestures
import Larkspire.NotchSurface
import Larkspire.UIKit

// The root of the notch window: the interactive body pinned to the top centre,
// the file drop target over it, and the notch scale handed to every view
// inside. Settings, the fullscreen hiding, the context menu and the drop
// destination arrive through `inputs`, which the composition root hands over
// when it creates the view. The properties below are what the body shows;
// setting one directly overrides its input.
Item {
    id: root

    // The NotchViewModel, or a test's stand-in with the same properties.
    required property NotchSurfaceModel viewModel
    property NotchRootViewInputs inputs: NotchRootViewInputs {}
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
    readonly property alias accessory: accessoryLoader

    NotchEnvironment.notchScale: viewModel.notchModel.scale

    // A feature's view beside the body, placed by itself from the top centre;
    // drawn over the body when it asks for a z above 0, else behind it.
    Loader {
        id: accessoryLoader
        objectName: "notchAccessory"
        anchors.horizontalCenter: parent.horizontalCenter
        z: (item as Item) !== null && (item as Item).z > 0 ? 1 : -1
        active: String(root.inputs.accessoryComponent) !== ""
        source: root.inputs.accessoryComponent
        onLoaded: {
            if (item.hasOwnProperty("model"))
                item.model = Qt.binding(function () { return root.inputs.accessoryModel })
        }
    }

    NotchInteractiveBody {
        id: notchBody
        objectName: "notchBody"
        anchors.horizontalCenter: parent.horizontalCenter
        viewModel: root.viewModel
        backgroundStyle: root.inputs.backgroundStyle
        glassTint: root.inputs.glassTint
        isShowNotchStrokeEnabled: root.inputs.isShowNotchStrokeEnabled
        isDefaultActivityStrokeEnabled: root.inputs.isDefaultActivityStrokeEnabled
        strokeOpacity: root.inputs.strokeOpacity
        strokeWidth: root.inputs.strokeWidth
        isHiddenInFullscreen: root.inputs.isHiddenInFullscreen
        contextMenu: root.inputs.contextMenu

        NotchDropOverlay {
            id: drop
            anchors.fill: parent
            destination: root.inputs.dropDestination
        }
    }
}
