pragma ComponentBehavior: Bound

import QtQuick
import Qt5Compat.GraphicalEffects
import Larkspire.Motion

// A one-line label for titles that may not fit. Text that fits stands still,
// placed by `shortTextAlignment`. Wider text scrolls left in an endless loop:
// two copies 20 points apart, a pause of `minDuration` seconds before every
// pass, each pass text width / 30 seconds; the edges fade while it overflows.
// With reduced motion overflowing text stands at the leading edge.
// Text is always plain; very long text is cut to `maximumCharacters` so that
// measuring it stays cheap.
Item {
    id: marquee

    property string text
    property font font
    property color textColor: "white"
    property color backgroundColor: "transparent"
    property real minDuration: 1.5
    property real frameWidth: 120
    // Text.AlignLeft, Text.AlignHCenter or Text.AlignRight
    property int shortTextAlignment: Text.AlignLeft
    property bool flexibleWidth: false
    property int maximumCharacters: 500
    property bool reduceMotion: MotionPreferences.reduceMotion

    readonly property string shownText: text.length > maximumCharacters ? text.substring(0, maximumCharacters) : text
    readonly property real textWidth: first.implicitWidth
    readonly property real availableWidth: flexibleWidth ? Math.max(width, 1) : frameWidth
    readonly property bool needsScrolling: shownText.length > 0 && textWidth > availableWidth
    readonly property bool isScrolling: scroll.running
    property real offset: 0
    readonly property real textOffset: needsScrolling ? offset
        : Math.max(0, shortTextAlignment === Text.AlignHCenter ? (availableWidth - textWidth) * 0.5
                      : shortTextAlignment === Text.AlignRight ? availableWidth - textWidth : 0)
    readonly property real leadingFade: !needsScrolling || offset >= 0 ? 1 : offset <= -8 ? 0 : 1 + offset * 0.125

    implicitWidth: frameWidth
    implicitHeight: first.implicitHeight
    width: flexibleWidth ? undefined : frameWidth
    clip: true

    Rectangle {
        anchors.fill: row
        color: marquee.backgroundColor
    }

    Row {
        id: row
        x: marquee.textOffset
        spacing: 20
        Text {
            id: first
            objectName: "marqueeFirst"
            text: marquee.shownText
            textFormat: Text.PlainText
            font: marquee.font
            color: marquee.textColor
            wrapMode: Text.NoWrap
        }
        Text {
            objectName: "marqueeSecond"
            text: marquee.shownText
            textFormat: Text.PlainText
            font: marquee.font
            color: marquee.textColor
            wrapMode: Text.NoWrap
            opacity: marquee.needsScrolling ? 1 : 0
        }
    }

    // The edge fade is a shader effect, which the software renderer does not
    // draw: there the text shows without the fade rather than not at all.
    layer.enabled: needsScrolling && GraphicsInfo.api !== GraphicsInfo.Software
    layer.effect: OpacityMask {
        maskSource: Rectangle {
            width: marquee.width
            height: marquee.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Qt.rgba(0, 0, 0, marquee.leadingFade) }
                GradientStop { position: 0.05; color: "black" }
                GradientStop { position: 0.9; color: "black" }
                GradientStop { position: 1; color: "transparent" }
            }
        }
    }

    readonly property bool shouldScroll: needsScrolling && !reduceMotion && textWidth > 0
    // What starts a new run: the text, the room and the motion setting.
    readonly property string runKey: JSON.stringify([shownText, availableWidth, reduceMotion])

    SequentialAnimation {
        id: scroll
        running: marquee.shouldScroll
        loops: Animation.Infinite
        onStopped: marquee.offset = 0
        PauseAnimation { duration: Math.max(0, marquee.minDuration) * 1000 }
        NumberAnimation {
            target: marquee
            property: "offset"
            from: 0
            to: -(marquee.textWidth + 20)
            duration: marquee.textWidth / 30 * 1000
            easing.type: Easing.Linear
        }
    }

    // A new run returns the text to its start, then scrolls again after the pause if it still overflows.
    onRunKeyChanged: {
        offset = 0
        if (scroll.running) {
            scroll.restart()
        }
    }
}
