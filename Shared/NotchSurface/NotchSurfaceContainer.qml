pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Larkspire.Gestures
import Larkspire.Motion
import Larkspire.NotchSurface
import Larkspire.Shapes
import Larkspire.UIKit

// The notch presentation in pixels: the background surface in the displayed
// item's outline, press-scaled about its top centre, with its drop shadow, and
// the displayed item's view on top, masked to the same outline (2 points
// inside the painted radii; in the notch form 5 points inside each side and 3
// above the bottom, in the pill 3 points inside every edge). Fills the frame
// the interactive body gives it; the radii morph along with its size.
Item {
    id: container

    // The NotchViewModel, or a test's stand-in with the same properties.
    required property NotchSurfaceModel viewModel
    property string backgroundStyle: "black"
    property real glassTint: 0.4
    property bool isShowNotchStrokeEnabled: false
    property bool isDefaultActivityStrokeEnabled: false
    property real strokeOpacity: 1
    property real strokeWidth: 1
    // The curve ({duration, easing}) of the view model's latest change, and whether changes animate at all.
    property var changeCurve: AnimationCurves.easeOut(0)
    property bool animatesChanges: false

    readonly property bool isPillForm: viewModel.topInset === 0
    readonly property real stretch: viewModel.focusCloseStretchHeight
    readonly property real baseHeight: viewModel.notchModel.baseHeight
    readonly property bool isLargeForm: height >= baseHeight + 30
    readonly property bool hasDisplayedItem: viewModel.displayedContentID !== ""
    // Not for content that keeps its size, not while expanded, and not for the empty notch while
    // its live activity is hidden over a fullscreen app (unless the screen is locked).
    readonly property bool appliesPressScale: viewModel.displayedContentAppliesPressScale
        && !viewModel.isDisplayingExpandedLiveActivity
        && !(viewModel.isActivityPresentationHidden && !viewModel.isLocked && !hasDisplayedItem)
    readonly property real pressScale: appliesPressScale ? viewModel.pressScale : 1
    // The outline's radii morph with the size, along the same curve.
    property real topRadius: viewModel.displayedCornerRadius.top + 0.3 * stretch
    property real bottomRadius: viewModel.displayedCornerRadius.bottom + 0.3 * stretch
    property real pillRadius: viewModel.dynamicIslandCornerRadius
    Behavior on topRadius {
        enabled: container.animatesChanges
        NumberAnimation { duration: container.changeCurve.duration; easing: container.changeCurve.easing }
    }
    Behavior on bottomRadius {
        enabled: container.animatesChanges
        NumberAnimation { duration: container.changeCurve.duration; easing: container.changeCurve.easing }
    }
    Behavior on pillRadius {
        enabled: container.animatesChanges
        NumberAnimation { duration: container.changeCurve.duration; easing: container.changeCurve.easing }
    }
    readonly property color baseStrokeColor: isDefaultActivityStrokeEnabled ? Qt.rgba(1, 1, 1, 0.2)
        : hasDisplayedItem ? viewModel.displayedStrokeColor : viewModel.cachedStrokeColor
    // The stroke fades in and out with the stroke-visibility animation.
    property var strokeCurve: function () { return AnimationCurves.easeOut(0) }
    NotchVisibilityLevel {
        id: strokeLevel
        shown: container.isShowNotchStrokeEnabled && container.viewModel.shouldRenderStroke
        curve: container.strokeCurve
    }
    readonly property color visibleStrokeColor: strokeLevel.value > 0
        ? Qt.rgba(baseStrokeColor.r, baseStrokeColor.g, baseStrokeColor.b,
                  baseStrokeColor.a * strokeOpacity * strokeLevel.value)
        : "transparent"
    readonly property color shadowColor: isLargeForm ? Qt.rgba(0, 0, 0, 0.4)
        : backgroundStyle === "black" ? "transparent" : Qt.rgba(0, 0, 0, 0.28)
    readonly property real shadowRadius: isLargeForm ? 20 : backgroundStyle === "black" ? 0 : 14

    NotchBackgroundSurface {
        id: surface
        objectName: "notchSurface"
        anchors.fill: parent
        style: container.backgroundStyle
        glassTint: container.glassTint
        topCornerRadius: container.topRadius
        bottomCornerRadius: container.bottomRadius
        isDynamicIsland: container.isPillForm
        dynamicIslandCornerRadius: container.pillRadius
        strokeColor: container.visibleStrokeColor
        strokeWidth: container.strokeWidth
        transform: Scale {
            origin.x: surface.width / 2
            origin.y: 0
            xScale: container.pressScale
            yScale: container.pressScale
        }
    }
    // The drop shadow: the outline (with its stroke) in the shadow colour,
    // blurred, moved down and press-scaled with the surface. FastBlur's shaders
    // are built in; DropShadow would generate and compile a new shader for
    // every radius, stalling the frame where the notch changes form.
    Item {
        id: shadow
        objectName: "notchShadow"
        anchors.fill: surface
        z: -1
        visible: container.shadowRadius > 0 && container.shadowColor.a > 0
        transform: [
            Scale {
                origin.x: shadow.width / 2
                origin.y: 0
                xScale: container.pressScale
                yScale: container.pressScale
            },
            Translate { y: container.isLargeForm ? 10 : 6 }
        ]

        Shape {
            id: shadowShape
            anchors.fill: parent
            visible: false
            ShapePath {
                fillColor: "black"
                strokeColor: container.visibleStrokeColor.a > 0 ? "black" : "transparent"
                strokeWidth: container.strokeWidth
                PathSvg { path: surface.outlinePath }
            }
        }
        // The software renderer runs no shader effects: there the shadow is not drawn.
        DeferredEffect {
            anchors.fill: parent
            active: container.masksWithEffect
            file: "NotchFastBlur.qml"
            source: shadowShape
            settings: ({radius: container.shadowRadius})
            opacity: container.shadowColor.a
        }
    }

    // The displayed item's view. A new presentation (another item, or the same
    // item between compact and expanded) replaces the view: the old one leaves
    // with the removal of the transition it was shown with (its own height and
    // form), the new one enters with the insertion for the new ones. The same
    // presentation updates its view in place. Reduced motion replaces the view
    // at once, without a transition.
    ResizeAwareBlurModifier {
        id: resize
        animatedWidth: container.width
        animatedHeight: container.height
        targetWidth: container.viewModel.interactiveNotchSize.width
        targetHeight: container.viewModel.interactiveNotchSize.height
        baseHeight: container.baseHeight
        isResizeEffectEnabled: container.viewModel.displayedContentUsesResizeEffect
        interactiveBlur: container.viewModel.contentResizeBlurRadius
        interactiveOpacity: container.viewModel.contentResizeOpacity
        animatedProgress: container.animatedStretchProgress
        swipeInteraction: container.viewModel.swipeInteraction
    }

    // The swipe stretch as the content sees it: tends to 1.5, and is 1 at a progress of 1.
    readonly property real stretchProgress: {
        const p = Math.max(viewModel.swipeStretchProgress, 0)
        return isFinite(p) ? 1.5 * p / (p + 0.5) : 0
    }
    property real animatedStretchProgress: stretchProgress
    Behavior on animatedStretchProgress {
        enabled: container.animatesChanges
        NumberAnimation { duration: container.changeCurve.duration; easing: container.changeCurve.easing }
    }

    // Until the container is in a window its renderer is unknown: nothing loads the effects before then.
    readonly property bool masksWithEffect: GraphicsInfo.api !== GraphicsInfo.Software
        && GraphicsInfo.api !== GraphicsInfo.Unknown
    // Where the content may draw (see NotchOutline::contentMaskPath), for the software renderer's mask
    // and to tell whether the content reaches outside it.
    readonly property var contentMaskShape: ShapePaths.contentMaskShape(isPillForm, width, height, topRadius,
        bottomRadius, pillRadius)
    property var currentSlot: null
    property string shownPresentationID
    property real shownHeight: 0
    property bool shownExpanded: false

    function createSlot() {
        const slot = slotComponent.createObject(content, {
            component: viewModel.displayedViewComponent,
            viewProperties: viewModel.displayedViewProperties,
            pressScale: Qt.binding(function () { return container.pressScale }),
            resizeBlur: Qt.binding(function () { return resize.blurRadius }),
            resizeOpacity: Qt.binding(function () { return resize.effectOpacity }),
            resizeScaleX: Qt.binding(function () { return resize.scaleX }),
            resizeScaleY: Qt.binding(function () { return resize.scaleY })
        })
        slot.contentModel = Qt.binding(function () { return container.viewModel.displayedViewModel })
        return slot
    }

    function refreshContent(animated) {
        const presentationID = viewModel.displayedPresentationID
        const height = viewModel.interactiveNotchSize.height
        const expanded = viewModel.isDisplayingExpandedLiveActivity
        const hasView = presentationID !== "" && String(viewModel.displayedViewComponent) !== ""
        if (currentSlot !== null && presentationID === shownPresentationID && hasView) {
            currentSlot.component = viewModel.displayedViewComponent
            currentSlot.viewProperties = viewModel.displayedViewProperties
        } else if (presentationID !== shownPresentationID || (currentSlot === null) === hasView) {
            if (currentSlot !== null) {
                const outgoing = viewModel.contentTransition(shownHeight, baseHeight, shownExpanded)
                currentSlot.leave(outgoing.removal, animated ? AnimationCurves.of(outgoing.removalAnimation) : AnimationCurves.easeOut(0))
                currentSlot = null
            }
            if (hasView) {
                currentSlot = createSlot()
                if (animated) {
                    const incoming = viewModel.contentTransition(height, baseHeight, expanded)
                    currentSlot.enter(incoming.insertion, AnimationCurves.of(incoming.insertionAnimation), incoming.insertionDelay)
                }
            }
        }
        shownPresentationID = presentationID
        shownHeight = height
        shownExpanded = expanded
    }

    Connections {
        target: container.viewModel
        function onDisplayChanged() { container.refreshContent(!MotionPreferences.reduceMotion) }
    }
    Component.onCompleted: refreshContent(false)

    Component {
        id: slotComponent
        NotchContentSlot { anchors.fill: parent }
    }

    Item {
        id: content
        objectName: "notchContent"
        anchors.fill: parent
        // The content is masked as its own layer, so it stays visible and takes
        // clicks. The software renderer runs no shader effects: there the
        // LayerMask cuts softwareContentLayer to the mask outline. A layer is
        // drawn again whole at every change of the content, so the content is
        // masked only while something in it reaches outside the outline; else
        // it is drawn straight into the window, which repaints what changed.
        layer.enabled: container.masksWithEffect && contentOverflow.overflows
        layer.effect: container.masksWithEffect ? contentMaskEffect : null
        NotchEnvironment.isDynamicIsland: container.isPillForm

        LayerMask {
            id: layerMask
            objectName: "notchContentLayerMask"
            anchors.fill: parent
            z: 1
            // Outside a layer it would erase what lies below the content.
            visible: softwareContentLayer.active
            shape: container.contentMaskShape
            transform: Scale {
                origin.x: layerMask.width / 2
                origin.y: 0
                xScale: container.pressScale
                yScale: container.pressScale
            }
        }
        // Drawn after the mask, so that the content's last change reaches the layer. Whichever the
        // layer, it draws each change of the content in one frame.
        LayerCatchUp {
            anchors.fill: parent
            z: 2
            visible: softwareContentLayer.active || container.masksWithEffect
        }
    }
    ShapeOverflowWatch {
        id: contentOverflow
        objectName: "notchContentOverflow"
        anchors.fill: content
        watched: content
        shape: container.contentMaskShape
        transform: Scale {
            origin.x: contentOverflow.width / 2
            origin.y: 0
            xScale: container.pressScale
            yScale: container.pressScale
        }
    }
    // The software renderer's layer of the content while it shows a view that reaches outside the outline.
    UprightSoftwareLayer {
        id: softwareContentLayer
        objectName: "notchSoftwareContentLayer"
        // Its mask and catch-up are always there: it may be active once a view is too.
        readonly property bool active: !container.masksWithEffect && content.children.length > 2
            && contentOverflow.overflows
        anchors.fill: content
        sourceItem: active ? content : null
    }
    Shape {
        id: contentMask
        anchors.fill: parent
        visible: false
        layer.enabled: container.masksWithEffect
        transform: Scale {
            origin.x: contentMask.width / 2
            origin.y: 0
            xScale: container.pressScale
            yScale: container.pressScale
        }
        ShapePath {
            fillColor: "black"
            strokeColor: "transparent"
            PathSvg {
                path: ShapePaths.contentMask(container.isPillForm, contentMask.width, contentMask.height,
                    container.topRadius, container.bottomRadius, container.pillRadius)
            }
        }
    }
    Component {
        id: contentMaskEffect
        DeferredEffect {
            file: "NotchOpacityMask.qml"
            settings: ({maskSource: contentMask})
        }
    }
}
