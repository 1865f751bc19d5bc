import QtQuick

// The properties of the notch view model that the surface reads, with the
// values of a bare pill, for the surface's tests and renders.
QtObject {
    property var notchModel: ({ baseHeight: 38, baseWidth: 190, scale: 1 })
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
    property url displayedViewComponent
    property QtObject displayedViewModel: null
    property var displayedViewProperties: ({})
    property double contentResizeOpacity: 1
    property bool showNotch: true
    property var changeAnimation: undefined
}
