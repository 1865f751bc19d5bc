import QtQuick
import Qt.labs.lottieqt 1.0
import Qt5Compat.GraphicalEffects

// One of the walk-through's vector animations, with an optional coloured glow.
// `bounce` plays it forwards and backwards in a loop; otherwise it plays once,
// up to `lastFrame` when that is set.
Item {
    id: root

    property string name
    property bool bounce: false
    property int lastFrame: -1
    property color glowColor: "transparent"

    LottieAnimation {
        id: animation
        anchors.fill: parent
        source: "qrc:/App/Onboarding/Animations/" + root.name + ".json"
        autoPlay: true
        loops: 1
        Component.onCompleted: {
            if (root.lastFrame >= 0)
                endFrame = root.lastFrame
        }
        onFinished: {
            if (root.bounce) {
                direction = direction === LottieAnimation.Forward ? LottieAnimation.Reverse : LottieAnimation.Forward
                start()
            }
        }
    }

    DropShadow {
        anchors.fill: animation
        source: animation
        visible: root.glowColor.a > 0
        color: Qt.rgba(root.glowColor.r, root.glowColor.g, root.glowColor.b, 0.5)
        radius: 16
        horizontalOffset: 0
        verticalOffset: 0
        z: -1
    }
}
