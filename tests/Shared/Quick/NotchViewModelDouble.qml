import QtQuick

// The properties of the notch view model that the surface reads, with the
// values of a bare pill, for the surface's tests and renders. Tests emit
// displayChanged() after changing what is displayed, as the view model does.
QtObject {
    property var notchModel: ({ baseHeight: 38, baseWidth: 190, scale: 1 })
    property var displayedNotchModel: ({ presentationID: "" })
    property double topInset: 0
    property double pressScale: 1
    property double focusCloseStretchHeight: 0
    property var displayedCornerRadius: ({ top: 6, bottom: 14 })
    property size interactiveNotchSize: Qt.size(190, 38)
    property double dynamicIslandCornerRadius: 19
    property bool isDisplayingExpandedLiveActivity: false
    property string displayedContentID
    property bool shouldRenderStroke: false
    property color cachedStrokeColor: "transparent"
    property color displayedStrokeColor: "transparent"
    property bool isActivityPresentationHidden: false
    property bool isLocked: false
    property url displayedViewComponent
    property QtObject displayedViewModel: null
    property var displayedViewProperties: ({})
    property bool displayedContentUsesResizeEffect: false
    property bool displayedContentAppliesPressScale: true
    property double contentResizeBlurRadius: 0
    property double contentResizeOpacity: 1
    property double swipeStretchProgress: 0
    property string swipeInteraction
    property bool showNotch: true
    property var changeAnimation: undefined
    // The animation both sides of every content transition run with; none by default.
    property var transitionAnimation: undefined

    signal displayChanged()

    function strokeVisibilityAnimation() { return transitionAnimation }
    function notchVisibilityAnimation() { return transitionAnimation }

    // The content transitions with the view model's geometry, and `transitionAnimation`.
    function contentTransition(notchHeight, baseHeight, isExpandedPresentation) {
        const over = Math.max(notchHeight - baseHeight, 0)
        return isExpandedPresentation
            ? { insertion: { blur: 8, opacity: 0, offsetY: -8, scaleX: 0.97, scaleY: 0.97, anchorsTop: true },
                insertionAnimation: transitionAnimation, insertionDelay: 0.07,
                removal: { blur: 20, opacity: 0, offsetY: -0.125 * over, scaleX: 0.4, scaleY: 0.2, anchorsTop: true },
                removalAnimation: transitionAnimation }
            : { insertion: { blur: 20, opacity: 0, offsetY: -0.5 * over, scaleX: 0.4, scaleY: 0.2, anchorsTop: false },
                insertionAnimation: transitionAnimation, insertionDelay: 0,
                removal: { blur: 20, opacity: 0, offsetY: -0.5 * over, scaleX: 0.4, scaleY: 0.2, anchorsTop: false },
                removalAnimation: transitionAnimation }
    }
}
