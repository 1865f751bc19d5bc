pragma ComponentBehavior: Bound

import QtQuick
import Larkspire.Motion
import Larkspire.Features.HomePage

// The page indicator beside the expanded notch: a black capsule with one dot
// per home page, the current page's white. Under the notch for a horizontal
// pager (drawn behind the notch), at its right for a vertical one (drawn over
// it). It fades in 50 ms after the home pages expand and out when they go. A
// press or a drag along the dots jumps to the page under the pointer.
Item {
    id: indicator
    objectName: "homePageIndicator"

    property HomePagePageIndicator model: null
    readonly property bool shouldShow: model !== null && model.isShown
    property bool isIndicatorVisible: false
    property string hoveredPage: ""
    readonly property var pages: model !== null ? model.pages : []
    readonly property bool isVertical: model !== null && model.isVertical
    readonly property real dotSize: model !== null ? model.dotSize : 8
    readonly property real gap: model !== null ? model.gap : 6
    readonly property real margin: model !== null ? model.margin : 5
    readonly property real alongLength: 2 * margin + pages.length * dotSize + Math.max(pages.length - 1, 0) * gap
    readonly property real acrossLength: 2 * margin + dotSize
    readonly property real capsuleWidth: pages.length === 0 ? 0 : (isVertical ? acrossLength : alongLength)
    readonly property real capsuleHeight: pages.length === 0 ? 0 : (isVertical ? alongLength : acrossLength)
    readonly property real notchWidth: model !== null ? model.notchWidth : 0
    readonly property real notchHeight: model !== null ? model.notchHeight : 0
    // The capsule's: the notch window's shape follows it.
    readonly property real cornerRadius: Math.min(width, height) / 2

    // Over the notch body for a vertical pager, behind it otherwise.
    z: isVertical ? 1 : 0
    width: capsuleWidth
    height: capsuleHeight
    x: isVertical ? notchWidth / 2 + capsuleWidth / 2 + (model !== null && model.isPillForm ? 8 : -14) : 0
    // A column taller than the notch (many pages, a large size) would reach above
    // the screen's top edge: it then hangs from the top, room left for its press scale.
    y: isVertical ? Math.max(notchHeight / 2 - capsuleHeight / 2, capsuleHeight * (pressedScale - 1) / 2)
                  : notchHeight + 8
    // The hover and press spring of the dots and the capsule.
    readonly property var touchSpring: AnimationCurves.spring(0.2, 0.6)
    readonly property var fadeInSpring: AnimationCurves.spring(0.5, 0.5)
    readonly property var fadeOutCurve: AnimationCurves.easeInOut(0.15)

    // Pressed, the whole indicator grows (the window's shape with it).
    readonly property real pressedScale: 1.1
    scale: press.pressed ? pressedScale : 1
    Behavior on scale { NumberAnimation { duration: indicator.touchSpring.duration; easing: indicator.touchSpring.easing } }

    // It stays drawn while it fades out, and takes no pointer events meanwhile.
    visible: opacity > 0
    enabled: shouldShow && isIndicatorVisible
    opacity: 0

    onShouldShowChanged: {
        if (shouldShow) {
            fadeIn.restart()
        } else {
            fadeIn.stop()
            isIndicatorVisible = false
        }
    }
    onIsIndicatorVisibleChanged: {
        fadeInAnimation.stop()
        fadeOutAnimation.stop()
        if (isIndicatorVisible)
            fadeInAnimation.start()
        else
            fadeOutAnimation.start()
    }
    Timer {
        id: fadeIn
        interval: 50
        onTriggered: indicator.isIndicatorVisible = true
    }
    NumberAnimation {
        id: fadeInAnimation
        target: indicator
        property: "opacity"
        to: 1
        duration: indicator.fadeInSpring.duration
        easing: indicator.fadeInSpring.easing
    }
    NumberAnimation {
        id: fadeOutAnimation
        target: indicator
        property: "opacity"
        to: 0
        duration: indicator.fadeOutCurve.duration
        easing: indicator.fadeOutCurve.easing
    }

    Rectangle {
        id: capsule
        objectName: "homePageIndicatorCapsule"
        anchors.fill: parent
        radius: indicator.cornerRadius
        color: "black"
        border.width: 1
        border.color: indicator.model !== null ? indicator.model.strokeColor : "transparent"

        Grid {
            anchors.centerIn: parent
            rows: indicator.isVertical ? indicator.pages.length : 1
            columns: indicator.isVertical ? 1 : indicator.pages.length
            spacing: indicator.gap

            Repeater {
                model: indicator.pages

                Rectangle {
                    id: dot
                    required property string modelData
                    readonly property bool isCurrent: indicator.model !== null
                                                      && indicator.model.currentPage === modelData
                    readonly property bool isHovered: indicator.hoveredPage === modelData

                    objectName: "homePageDot:" + modelData
                    width: indicator.dotSize
                    height: indicator.dotSize
                    radius: width / 2
                    color: Qt.rgba(1, 1, 1, isCurrent ? 1 : isHovered ? 0.8 : 0.4)
                    scale: isHovered ? 1.25 : 1
                    Behavior on scale { NumberAnimation { duration: indicator.touchSpring.duration; easing: indicator.touchSpring.easing } }

                    HoverHandler {
                        onHoveredChanged: {
                            if (hovered)
                                indicator.hoveredPage = dot.modelData
                            else if (indicator.hoveredPage === dot.modelData)
                                indicator.hoveredPage = ""
                        }
                    }
                }
            }
        }

        // Takes the press before the dots: a click jumps to its dot, a drag to each dot it passes.
        MouseArea {
            id: press
            objectName: "homePageIndicatorPress"
            anchors.fill: parent
            hoverEnabled: false
            function choose(mouse) {
                if (indicator.model === null)
                    return
                const target = indicator.model.pageAt(indicator.isVertical ? mouse.y : mouse.x)
                if (target !== "" && target !== indicator.model.currentPage)
                    indicator.model.switchToPage(target)
                indicator.hoveredPage = target
            }
            onPressed: mouse => choose(mouse)
            onPositionChanged: mouse => choose(mouse)
            onReleased: indicator.hoveredPage = ""
        }
    }
}
