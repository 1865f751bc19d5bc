import QtQuick
import Larkspire.Gestures
import Larkspire.Motion

// The notch made touchable: the surface container framed at the view model's
// interactive size, 3 points down in the pill form (1 point over a camera
// housing), hidden when the view model hides the notch, with the context menu
// on a secondary click. Size changes follow the view model's change animation;
// reduced motion applies them at once.
Item {
    id: body

    // The NotchViewModel, or a test's stand-in with the same properties.
    required property NotchSurfaceModel viewModel
    property alias backgroundStyle: surfaceContainer.backgroundStyle
    property alias glassTint: surfaceContainer.glassTint
    property alias isShowNotchStrokeEnabled: surfaceContainer.isShowNotchStrokeEnabled
    property alias isDefaultActivityStrokeEnabled: surfaceContainer.isDefaultActivityStrokeEnabled
    property alias strokeOpacity: surfaceContainer.strokeOpacity
    property alias strokeWidth: surfaceContainer.strokeWidth
    property bool isHiddenInFullscreen: false
    // Opened by a secondary click: anything with popup(globalPoint), such as NotchContextMenuPresenter.
    property var contextMenu: null
    readonly property alias container: surfaceContainer

    readonly property var changeCurve: AnimationCurves.of(viewModel.changeAnimation)
    readonly property bool animates: !MotionPreferences.reduceMotion && changeCurve.duration > 0

    width: viewModel.interactiveNotchSize.width
    height: viewModel.interactiveNotchSize.height
    y: viewModel.topInset === 0 ? 3 : 1
    opacity: isHiddenInFullscreen ? 0 : visibility.value
    enabled: !isHiddenInFullscreen

    NotchVisibilityLevel {
        id: visibility
        shown: body.viewModel.showNotch
        curve: function () { return AnimationCurves.of(body.viewModel.notchVisibilityAnimation()) }
    }

    Behavior on width {
        enabled: body.animates
        NumberAnimation { duration: body.changeCurve.duration; easing: body.changeCurve.easing }
    }
    Behavior on height {
        enabled: body.animates
        NumberAnimation { duration: body.changeCurve.duration; easing: body.changeCurve.easing }
    }

    // Below the container, so content that takes secondary clicks itself keeps them.
    MouseArea {
        objectName: "contextMenuArea"
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        enabled: body.contextMenu !== null
        onPressed: function (mouse) {
            body.contextMenu.popup(mapToGlobal(mouse.x, mouse.y))
        }
    }

    NotchSurfaceContainer {
        id: surfaceContainer
        anchors.fill: parent
        viewModel: body.viewModel
        changeCurve: body.changeCurve
        animatesChanges: body.animates
        strokeCurve: function () { return AnimationCurves.of(body.viewModel.strokeVisibilityAnimation()) }
    }
}
