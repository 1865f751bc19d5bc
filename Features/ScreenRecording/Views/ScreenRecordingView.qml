import QtQuick
import Larkspire.UIKit
import Larkspire.Features.ScreenRecording

// The closed notch while a recording runs: the blinking dot at the leading
// edge and, in the detailed style, the running time at the trailing edge.
Item {
    id: view

    property ScreenRecordingViewModel model
    // "compact" or "detailed".
    property string style: "detailed"
    readonly property real scale_: NotchEnvironment.notchScale
    readonly property bool isDynamicIsland: NotchEnvironment.isDynamicIsland

    objectName: "screenRecordingView"

    RecordingDot {
        objectName: "screenRecordingDot"
        anchors.left: parent.left
        anchors.leftMargin: view.scale_ * (view.isDynamicIsland ? 7 : 16)
        anchors.verticalCenter: parent.verticalCenter
        width: view.isDynamicIsland ? 12 : 14
        height: width
        dimmedOpacity: 0.5
    }
    Text {
        objectName: "screenRecordingTime"
        anchors.right: parent.right
        anchors.rightMargin: view.scale_ * (view.isDynamicIsland ? 7 : 16)
        anchors.verticalCenter: parent.verticalCenter
        visible: view.style === "detailed"
        text: view.model ? view.model.formattedDuration : "00:00"
        textFormat: Text.PlainText
        color: "red"
        font.pixelSize: 14
        font.family: "monospace"
    }
}
