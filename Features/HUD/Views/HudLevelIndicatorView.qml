pragma ComponentBehavior: Bound

import QtQuick
import Qt5Compat.GraphicalEffects
import Larkspire.Motion
import Larkspire.UIKit

// The level as a bar or a ring, tinted by the tint style: the level colour
// (green at 0 to red at 100), plain white or the accent colour, and dim white
// at level 0 whatever the style. The fill follows level changes with a spring.
Item {
    id: indicator

    property int level: 0
    property string indicatorStyle: "bar"
    property string tintStyle: "levelColor"
    property bool showsGlow: true
    property real barWidth: 50
    property real barHeight: 6
    property real circleSize: 19
    property real circleLineWidth: 3

    readonly property int clampedLevel: Math.min(Math.max(level, 0), 100)
    readonly property color levelColor: Qt.hsva(clampedLevel / -100 * 0.33 + 0.33, 0.86, 0.98, 1)
    readonly property color activeLevelTint: level < 1 ? Qt.rgba(1, 1, 1, 0.45)
        : tintStyle === "plainWhite" ? Qt.rgba(1, 1, 1, 0.92)
        : tintStyle === "accentColor" ? palette.highlight
        : levelColor
    readonly property bool isCircle: indicatorStyle === "circle"
    readonly property var springCurve: AnimationCurves.spring(0.28, 0.73)
    property real shownFraction: clampedLevel / 100

    function withAlpha(colour, alpha) {
        return Qt.rgba(colour.r, colour.g, colour.b, colour.a * alpha)
    }

    Behavior on shownFraction {
        enabled: !MotionPreferences.reduceMotion
        NumberAnimation {
            duration: indicator.springCurve.duration
            easing: indicator.springCurve.easing
        }
    }

    implicitWidth: isCircle ? circleSize : barWidth
    implicitHeight: isCircle ? circleSize : barHeight

    Rectangle {
        id: track
        objectName: "barTrack"
        visible: !indicator.isCircle
        anchors.centerIn: parent
        width: indicator.barWidth
        height: indicator.barHeight
        radius: indicator.barHeight * 0.5
        color: Qt.rgba(1, 1, 1, 0.18)

        Rectangle {
            id: barIndicator
            objectName: "barIndicator"
            width: indicator.barWidth * indicator.shownFraction
            height: indicator.barHeight
            radius: indicator.barHeight * 0.5
            visible: width > 0
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: indicator.withAlpha(indicator.activeLevelTint, 0.82) }
                GradientStop { position: 1; color: indicator.activeLevelTint }
            }
            // The glow is a shader effect; the software renderer draws the bar without it.
            layer.enabled: indicator.showsGlow && GraphicsInfo.api !== GraphicsInfo.Software
            layer.effect: DropShadow {
                color: indicator.withAlpha(indicator.activeLevelTint, 0.8)
                radius: 5
                samples: 11
            }
        }
    }

    CircleIndicatorView {
        id: circleIndicator
        objectName: "circleIndicator"
        visible: indicator.isCircle
        anchors.centerIn: parent
        progress: indicator.shownFraction
        size: indicator.circleSize
        lineWidth: indicator.circleLineWidth
        trackStrokeColor: Qt.rgba(1, 1, 1, 0.16)
        fillBackground: Qt.rgba(1, 1, 1, 0.04)
        foregroundColor: indicator.activeLevelTint
        glowColor: indicator.showsGlow ? indicator.withAlpha(indicator.activeLevelTint, 0.8) : "transparent"
        glowRadius: indicator.showsGlow ? 5 : 0
        glowY: 0
    }
}
