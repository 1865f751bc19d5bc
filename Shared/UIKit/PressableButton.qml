import QtQuick
import QtQuick.Templates as T
import Larkspire.Motion

// The press treatment of the kit's buttons (the panel style): while pressed the
// button dims to `pressedOpacity` and shrinks to `pressedScale` about its centre,
// animated ease-in-out over `pressSeconds`. Panel, primary and playback-source
// buttons set their own values; the label is the content item.
T.AbstractButton {
    id: button

    property real pressedOpacity: 0.7
    property real pressedScale: 0.94
    property real pressSeconds: 0.12

    readonly property var pressCurve: AnimationCurves.easeInOut(pressSeconds)

    // The template sizes nothing by itself: a button is as large as its label
    // or background unless it says otherwise.
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
        implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
        implicitContentHeight + topPadding + bottomPadding)
    padding: 0
    hoverEnabled: true
    opacity: (pressed ? pressedOpacity : 1) * (enabled ? 1 : 0.5)
    scale: pressed ? pressedScale : 1
    transformOrigin: Item.Center

    Behavior on opacity {
        enabled: !MotionPreferences.reduceMotion
        NumberAnimation { duration: button.pressCurve.duration; easing: button.pressCurve.easing }
    }
    Behavior on scale {
        enabled: !MotionPreferences.reduceMotion
        NumberAnimation { duration: button.pressCurve.duration; easing: button.pressCurve.easing }
    }
}
