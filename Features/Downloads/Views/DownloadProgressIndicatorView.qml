import QtQuick
import Larkspire.UIKit

// A download's progress as a whole percentage or as a ring, in the accent
// colour; changes ease in and out over 0.3 s. The two forms are separate
// items, so a change of style swaps one for the other.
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

    Behavior on shownProgress {
        NumberAnimation { duration: 300; easing.type: Easing.InOutQuad }
    }

    implicitWidth: showsRing ? circleSize : percent.implicitWidth
    implicitHeight: showsRing ? circleSize : percent.implicitHeight

    Text {
        id: percent
        objectName: "percentText"
        anchors.centerIn: parent
        visible: !indicator.showsRing
        text: indicator.percentText
        color: indicator.accent
        font.pixelSize: indicator.percentFontSize
    }
    CircleIndicatorView {
        objectName: "progressRing"
        anchors.centerIn: parent
        visible: indicator.showsRing
        progress: indicator.shownProgress
        size: indicator.circleSize
        lineWidth: indicator.circleLineWidth
        trackStrokeColor: Qt.rgba(indicator.accent.r, indicator.accent.g, indicator.accent.b, 0.3)
        foregroundColor: indicator.accent
    }
}
