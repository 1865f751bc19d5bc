import QtQuick
import QtQuick.Shapes
import Qt5Compat.GraphicalEffects
import Larkspire.Shared

// The notch presentation in pixels: the background surface in the displayed
// item's outline, press-scaled about its top centre, with its drop shadow, and
// the displayed item's view on top, masked to the same outline (2 points
// inside the painted radii; in the notch form 5 points inside each side and 3
// above the bottom, in the pill 3 points inside every edge). Fills the frame
// the interactive body gives it.
Item {
    id: container

    required property QtObject viewModel
    property string backgroundStyle: "black"
    property real glassTint: 0.4
    property bool isShowNotchStrokeEnabled: false
    property bool isDefaultActivityStrokeEnabled: false
    property real strokeOpacity: 1
    property real strokeWidth: 1

    readonly property bool isPillForm: viewModel.topInset === 0
    readonly property real stretch: viewModel.focusCloseStretchHeight
    readonly property real baseHeight: viewModel.notchModel.baseHeight
    readonly property bool isLargeForm: height >= baseHeight + 30
    readonly property bool appliesPressScale: viewModel.displayedContentID !== "screenshot.active"
        && !viewModel.isDisplayingExpandedLiveActivity
    readonly property real pressScale: appliesPressScale ? viewModel.pressScale : 1
    readonly property real topRadius: viewModel.displayedCornerRadius.top + 0.3 * stretch
    readonly property real bottomRadius: viewModel.displayedCornerRadius.bottom + 0.3 * stretch
    readonly property color baseStrokeColor: isDefaultActivityStrokeEnabled ? Qt.rgba(1, 1, 1, 0.2)
                                                                             : viewModel.cachedStrokeColor
    readonly property color visibleStrokeColor: isShowNotchStrokeEnabled && viewModel.shouldRenderStroke
        ? Qt.rgba(baseStrokeColor.r, baseStrokeColor.g, baseStrokeColor.b, baseStrokeColor.a * strokeOpacity)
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
        dynamicIslandCornerRadius: container.viewModel.dynamicIslandCornerRadius
        strokeColor: container.visibleStrokeColor
        strokeWidth: container.strokeWidth
        transform: Scale {
            origin.x: surface.width / 2
            origin.y: 0
            xScale: container.pressScale
            yScale: container.pressScale
        }
    }
    DropShadow {
        objectName: "notchShadow"
        anchors.fill: surface
        z: -1
        visible: container.shadowRadius > 0 && container.shadowColor.a > 0
        source: surface
        color: container.shadowColor
        radius: container.shadowRadius
        samples: 1 + container.shadowRadius * 2
        horizontalOffset: 0
        verticalOffset: container.isLargeForm ? 10 : 6
        transparentBorder: true
    }

    Item {
        id: content
        objectName: "notchContent"
        anchors.fill: parent
        visible: false
        NotchEnvironment.isDynamicIsland: container.isPillForm

        Loader {
            id: viewLoader
            objectName: "notchContentLoader"
            anchors.fill: parent
            source: container.viewModel.displayedViewComponent
            onLoaded: {
                if (item.hasOwnProperty("model")) {
                    item.model = Qt.binding(function () { return container.viewModel.displayedViewModel })
                }
                const properties = container.viewModel.displayedViewProperties
                for (const key in properties) {
                    if (item.hasOwnProperty(key)) {
                        item[key] = properties[key]
                    }
                }
            }
            transform: Scale {
                origin.x: viewLoader.width / 2
                origin.y: 0
                xScale: container.pressScale
                yScale: container.pressScale
            }
        }
    }
    Item {
        id: contentMask
        anchors.fill: parent
        visible: false
        layer.enabled: true
        transform: Scale {
            origin.x: contentMask.width / 2
            origin.y: 0
            xScale: container.pressScale
            yScale: container.pressScale
        }
        Shape {
            anchors.fill: parent
            anchors.leftMargin: container.isPillForm ? 3 : 5
            anchors.rightMargin: container.isPillForm ? 3 : 5
            anchors.topMargin: container.isPillForm ? 3 : 0
            anchors.bottomMargin: 3
            ShapePath {
                fillColor: "black"
                strokeColor: "transparent"
                PathSvg {
                    path: ShapePaths.outline(container.isPillForm, contentMask.width - (container.isPillForm ? 6 : 10),
                        contentMask.height - (container.isPillForm ? 6 : 3), Math.max(container.topRadius - 2, 0),
                        Math.max(container.bottomRadius - 2, 0),
                        Math.max(container.viewModel.dynamicIslandCornerRadius - 2, 0))
                }
            }
        }
    }
    OpacityMask {
        anchors.fill: parent
        visible: viewLoader.status === Loader.Ready
        source: content
        maskSource: contentMask
        opacity: container.viewModel.contentResizeOpacity
    }
}
