import QtQuick

// The search field's caret: fades out and in once every 1.1 s, solid while motion is reduced.
Rectangle {
    id: caret
    objectName: "clipboardHistoryCaret"

    property bool reduceMotion: false
    property color accent: "#0A84FF"

    implicitWidth: 1.5
    implicitHeight: 15
    radius: 0.75
    color: accent

    SequentialAnimation on opacity {
        running: !caret.reduceMotion
        loops: Animation.Infinite
        onRunningChanged: if (!running) caret.opacity = 1
        NumberAnimation { from: 1; to: 0; duration: 550; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 0; to: 1; duration: 550; easing.type: Easing.InOutQuad }
    }
}
