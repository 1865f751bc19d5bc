import QtQuick
import QtQuick.Shapes
import Larkspire.UIKit

// A download's progress as a whole percentage in the accent colour's gradient,
// or as a ring filled with an angular gradient of the accent colour; changes
// ease in and out over 0.3 s (the ring sweeps, the percentage cross-fades).
// The two forms are separate items, so a change of style swaps one for the other.
Item {
    id: indicator

    // Already held to 0.06...1.
    property real progress: 0.06
    property string percentText
    property bool showsRing: false
    property real circleSize: 18
    property real circleLineWidth: 3
    property real percentFontSize: 14

    readonly property color accent: palette.highlight
    property real shownProgress: progress

    function withOpacity(colour, opacity) {
        return Qt.rgba(colour.r, colour.g, colour.b, opacity)
    }

    Behavior on shownProgress {
        NumberAnimation { duration: 300; easing.type: Easing.InOutQuad }
    }

    implicitWidth: showsRing ? circleSize : percent.implicitWidth
    implicitHeight: showsRing ? circleSize : percent.implicitHeight

    onPercentTextChanged: {
        if (percent.text === percentText)
            return
        leaving.text = percent.text
        crossFade.restart()
        percent.text = percentText
    }

    GradientText {
        id: leaving
        objectName: "leavingPercentText"
        anchors.centerIn: parent
        visible: !indicator.showsRing && opacity > 0
        opacity: 0
        color: indicator.accent
        font.pixelSize: indicator.percentFontSize
    }
    GradientText {
        id: percent
        objectName: "percentText"
        anchors.centerIn: parent
        visible: !indicator.showsRing
        text: indicator.percentText
        color: indicator.accent
        font.pixelSize: indicator.percentFontSize
    }
    ParallelAnimation {
        id: crossFade
        NumberAnimation { target: leaving; property: "opacity"; from: 1; to: 0; duration: 300; easing.type: Easing.InOutQuad }
        NumberAnimation { target: percent; property: "opacity"; from: 0; to: 1; duration: 300; easing.type: Easing.InOutQuad }
    }

    CircleIndicatorView {
        objectName: "progressRing"
        anchors.centerIn: parent
        visible: indicator.showsRing
        progress: indicator.shownProgress
        size: indicator.circleSize
        lineWidth: indicator.circleLineWidth
        trackStrokeColor: indicator.withOpacity(indicator.accent, 0.3)
        // From three o'clock clockwise: 0.3, 0.9, then the full accent; a
        // conical gradient runs anticlockwise, so its stops stand reversed.
        foregroundGradient: ConicalGradient {
            centerX: indicator.circleSize / 2
            centerY: indicator.circleSize / 2
            angle: 0
            GradientStop { position: 0; color: indicator.accent }
            GradientStop { position: 0.5; color: indicator.withOpacity(indicator.accent, 0.9) }
            GradientStop { position: 1; color: indicator.withOpacity(indicator.accent, 0.3) }
        }
    }
}
