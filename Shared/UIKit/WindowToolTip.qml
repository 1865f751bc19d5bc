import QtQuick
import QtQuick.Window

// A tooltip in a window of its own, centred under its owner and below the
// `clearOf` item (the panel it sits in): the notch window draws only inside
// the notch's outline, where an in-window tooltip is cut and covers the
// panel's own text. It shows after `delay` ms while `hovered` holds.
Window {
    id: tip

    required property Item owner
    property Item clearOf: owner
    property string text
    property bool hovered: false
    property int delay: 600

    objectName: "windowToolTip"
    flags: Qt.ToolTip | Qt.FramelessWindowHint | Qt.WindowDoesNotAcceptFocus
    color: "transparent"
    width: Math.ceil(label.implicitWidth) + 16
    height: Math.ceil(label.implicitHeight) + 8
    visible: false

    function place() {
        const centre = tip.owner.mapToGlobal(tip.owner.width / 2, 0)
        const bottom = tip.clearOf.mapToGlobal(0, tip.clearOf.height)
        tip.x = Math.round(centre.x - tip.width / 2)
        tip.y = Math.round(bottom.y + 6)
    }

    onHoveredChanged: {
        if (tip.hovered && tip.text.length > 0) {
            wait.restart()
        } else {
            wait.stop()
            tip.visible = false
        }
    }

    Timer {
        id: wait

        interval: tip.delay
        onTriggered: {
            tip.place()
            tip.visible = tip.owner.visible && tip.owner.Window.window !== null
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: 5
        color: Qt.rgba(0.12, 0.12, 0.12, 0.95)
        border.color: Qt.rgba(1, 1, 1, 0.15)
        border.width: 1

        Text {
            id: label

            objectName: "windowToolTipText"
            anchors.centerIn: parent
            text: tip.text
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: "white"
        }
    }
}
