pragma ComponentBehavior: Bound
import QtQuick
import Larkspire.Motion

// One line of plain text that cross-fades to its new words: the old text fades
// out while the new one fades in over it. The first text shows at once, and
// so does every change while hidden or under reduced motion.
Item {
    id: root

    property string text
    property font font
    property color color: "white"
    property int horizontalAlignment: Text.AlignLeft
    property var curve: AnimationCurves.easeInOut(0.25)

    property bool isReady: false

    implicitWidth: current.implicitWidth
    implicitHeight: current.implicitHeight

    onTextChanged: {
        fade.stop()
        if (!isReady || !visible || MotionPreferences.reduceMotion) {
            current.text = text
            current.opacity = 1
            previous.opacity = 0
            return
        }
        previous.text = current.text
        previous.opacity = current.opacity
        current.text = text
        current.opacity = 0
        fade.start()
    }
    Component.onCompleted: {
        current.text = text
        isReady = true
    }

    component Line: Text {
        anchors.fill: parent
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        horizontalAlignment: root.horizontalAlignment
        verticalAlignment: Text.AlignVCenter
        font: root.font
        color: root.color
    }

    Line {
        id: previous
        objectName: "previousText"
        opacity: 0
        visible: opacity > 0
    }
    Line {
        id: current
        objectName: "currentText"
    }

    ParallelAnimation {
        id: fade
        NumberAnimation { target: previous; property: "opacity"; to: 0; duration: root.curve.duration; easing: root.curve.easing }
        NumberAnimation { target: current; property: "opacity"; to: 1; duration: root.curve.duration; easing: root.curve.easing }
    }
}
