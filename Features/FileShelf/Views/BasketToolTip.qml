import QtQuick

// A small dark label under its parent while `shown` holds, after a moment.
Rectangle {
    id: tip

    property bool shown: false
    property string text

    visible: opacity > 0
    opacity: shown ? 1 : 0
    z: 10
    anchors.top: parent.bottom
    anchors.topMargin: 4
    anchors.horizontalCenter: parent.horizontalCenter
    width: label.implicitWidth + 12
    height: label.implicitHeight + 6
    radius: 5
    color: Qt.rgba(0.1, 0.1, 0.1, 0.95)

    Behavior on opacity {
        SequentialAnimation {
            PauseAnimation { duration: tip.shown ? 500 : 0 }
            NumberAnimation { duration: 120 }
        }
    }

    Text {
        id: label
        anchors.centerIn: parent
        text: tip.text
        color: "white"
        font.pixelSize: 11
    }
}
