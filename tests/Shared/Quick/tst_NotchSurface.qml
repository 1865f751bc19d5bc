import QtQuick
import QtTest
import LarkspireTest
import Larkspire.NotchSurface

// Renders of the notch at fixed states: the shape's size and position, and
// which pixels it covers, in both forms and every background style.
TestCase {
    id: testCase
    name: "NotchSurface"
    when: windowShown
    visible: true
    width: 600
    height: 300

    Component {
        id: sceneComponent
        Item {
            property alias model: doubleModel
            property alias root: rootView
            width: 600
            height: 300
            NotchSurfaceModelDouble { id: doubleModel }
            NotchRootView { id: rootView; anchors.fill: parent; viewModel: doubleModel }
        }
    }

    Component {
        id: previewComponent
        Rectangle {
            property alias preview: notchPreview
            width: 400
            height: 166
            color: "white"
            SettingsNotchPreview {
                id: notchPreview
                anchors.fill: parent
                isDarkScheme: false
                notchWidth: 280
                notchHeight: 148
                previewHeight: 166
                lightBackgroundImage: Qt.resolvedUrl("Documents/red.svg")
            }
        }
    }

    property var scene: null
    readonly property url probe: Qt.resolvedUrl("ProbeView.qml")

    Component {
        id: menuDoubleComponent
        QtObject {
            property var points: []
            function popup(point) { points = points.concat([point]) }
        }
    }

    // The model double and the root view live and die together.
    function makeModel(props) {
        scene = createTemporaryObject(sceneComponent, testCase)
        scene.model.assign(props)
        return scene.model
    }
    function makeRoot(model, props) {
        for (const key in props) {
            scene.root[key] = props[key]
        }
        return scene.root
    }

    // How far a pixel is from the window's background (sampled in a far corner).
    function ink(image, x, y) {
        const p = image.pixel(x, y), bg = image.pixel(2, 298)
        return Math.max(Math.abs(p.r - bg.r), Math.abs(p.g - bg.g), Math.abs(p.b - bg.b))
    }

    function test_stateRenders_data() {
        const rows = []
        for (const style of ["black", "semi", "glass", "glassDark"]) {
            rows.push({ tag: "pill compact " + style, style: style, inset: 0, w: 190, h: 38, top: 3 })
            rows.push({ tag: "pill expanded " + style, style: style, inset: 0, w: 400, h: 180, top: 3 })
            rows.push({ tag: "notch compact " + style, style: style, inset: 32, w: 190, h: 38, top: 1 })
            rows.push({ tag: "notch expanded " + style, style: style, inset: 32, w: 400, h: 180, top: 1 })
        }
        return rows
    }
    function test_stateRenders(data) {
        const model = makeModel({
            topInset: data.inset, interactiveNotchSize: Qt.size(data.w, data.h),
            dynamicIslandCornerRadius: data.h > 38 ? data.h * 0.2 : data.h / 2,
            displayedCornerRadius: ({ top: 6, bottom: data.h > 38 ? 24 : 14 })
        })
        const root = makeRoot(model, { backgroundStyle: data.style })
        const body = root.body
        compare(body.width, data.w)
        compare(body.height, data.h)
        compare(body.x, (600 - data.w) / 2)
        compare(body.y, data.top)
        waitForRendering(root)
        const image = grabImage(root)
        const centreX = 300, middleY = data.top + data.h / 2
        // Translucent glass over the test's white window shows faintly; black and semi fully.
        const painted = { black: 0.9, semi: 0.9, glass: 0.02, glassDark: 0.3 }[data.style]
        verify(ink(image, centreX, middleY) > painted, "the body is painted: " + ink(image, centreX, middleY))
        verify(ink(image, centreX, data.top + data.h + (data.style === "black" && data.h === 38 ? 2 : 40)) < 0.05,
            "nothing below the body")
        const left = body.x
        if (data.inset === 0) {
            // The pill's rounded corner leaves the very corner clear.
            verify(ink(image, left + 1, data.top + 1) < 0.3, "pill corner is clear")
        } else {
            // The notch's flared top reaches the full width at the very top, and is inset below it.
            verify(ink(image, left + 4, data.top) > 0.3, "flare reaches the top corner")
            verify(ink(image, left + 3, data.top + data.h - 2) < 0.3, "side is inset below the flare")
        }
    }

    // The outline takes the pointer through the fill's path, drawn (black) or not (glass).
    function test_outsideTheOutlineTakesNoPointer_data() {
        return [{ tag: "black", style: "black" }, { tag: "glass", style: "glass" }]
    }

    function test_outsideTheOutlineTakesNoPointer(data) {
        const model = makeModel({ topInset: 32 })
        const root = makeRoot(model, { backgroundStyle: data.style })
        let surface = null
        for (let i = 0; i < root.body.container.children.length; ++i) {
            if (root.body.container.children[i].objectName === "notchSurface") {
                surface = root.body.container.children[i]
            }
        }
        verify(surface.contains(Qt.point(95, 20)))
        verify(!surface.contains(Qt.point(2, 30)))
    }

    function test_hiddenNotchIsTransparentAndTakesNothing() {
        const model = makeModel({})
        const root = makeRoot(model, { isHiddenInFullscreen: true })
        compare(root.body.opacity, 0)
        verify(!root.body.enabled)
    }

    function test_shadowFollowsTheForm_data() {
        return [
            { tag: "black small", style: "black", h: 38, color: 0, radius: 0 },
            { tag: "glass small", style: "glass", h: 38, color: 0.28, radius: 14 },
            { tag: "67.9 is still small", style: "glass", h: 67.9, color: 0.28, radius: 14 },
            { tag: "68 is large", style: "black", h: 68, color: 0.4, radius: 20 },
        ]
    }
    function test_shadowFollowsTheForm(data) {
        const model = makeModel({ interactiveNotchSize: Qt.size(190, data.h) })
        const root = makeRoot(model, { backgroundStyle: data.style })
        fuzzyCompare(root.body.container.shadowColor.a, data.color, 0.01)
        compare(root.body.container.shadowRadius, data.radius)
    }

    function test_strokeOnlyWhenAskedFor() {
        const model = makeModel({ shouldRenderStroke: true, cachedStrokeColor: "red" })
        const root = makeRoot(model, {})
        compare(root.body.container.visibleStrokeColor.a, 0)
        root.isShowNotchStrokeEnabled = true
        root.isDefaultActivityStrokeEnabled = true
        root.strokeOpacity = 0.5
        fuzzyCompare(root.body.container.visibleStrokeColor.a, 0.1, 0.01)
    }

    function test_pressScaleIsOffForContentThatKeepsItsSizeAndOpenPanels() {
        const model = makeModel({ pressScale: 1.08 })
        const root = makeRoot(model, {})
        compare(root.body.container.pressScale, 1.08)
        model.displayedContentID = "screenshot.active"
        model.displayedContentAppliesPressScale = false
        compare(root.body.container.pressScale, 1)
        model.displayedContentID = "timer"
        model.displayedContentAppliesPressScale = true
        model.isDisplayingExpandedLiveActivity = true
        compare(root.body.container.pressScale, 1)
    }

    function test_focusCloseStretchWidensTheRadii() {
        const model = makeModel({ focusCloseStretchHeight: 10 })
        const root = makeRoot(model, {})
        compare(root.body.container.topRadius, 9)
        compare(root.body.container.bottomRadius, 17)
    }

    function test_secondaryClickOpensTheContextMenuWhereItHappened() {
        const model = makeModel({})
        const menu = createTemporaryObject(menuDoubleComponent, testCase)
        const root = makeRoot(model, { contextMenu: menu })
        mouseClick(root.body, 60, 20, Qt.LeftButton)
        compare(menu.points.length, 0)
        mouseClick(root.body, 60, 20, Qt.RightButton)
        compare(menu.points.length, 1)
        const expected = root.body.mapToGlobal(60, 20)
        compare(menu.points[0].x, expected.x)
        compare(menu.points[0].y, expected.y)
    }

    function test_emptyNotchHiddenOverFullscreenDoesNotShrink() {
        const model = makeModel({ pressScale: 0.95, isActivityPresentationHidden: true })
        const root = makeRoot(model, {})
        compare(root.body.container.pressScale, 1)
        model.isLocked = true
        compare(root.body.container.pressScale, 0.95)
        model.isLocked = false
        model.displayedContentID = "hud.volume"
        compare(root.body.container.pressScale, 0.95)
    }

    function test_strokeTakesTheDisplayedItemsColour() {
        const model = makeModel({ shouldRenderStroke: true, cachedStrokeColor: "red", displayedStrokeColor: "lime" })
        const root = makeRoot(model, { isShowNotchStrokeEnabled: true })
        compare(root.body.container.visibleStrokeColor, Qt.color("red"))
        model.displayedContentID = "wifi.connected"
        compare(root.body.container.visibleStrokeColor, Qt.color("lime"))
    }

    function test_radiiMorphWithTheSize_data() {
        return [
            { tag: "notch", inset: 32 },
            { tag: "pill", inset: 0 },
        ]
    }
    function test_radiiMorphWithTheSize(data) {
        const model = makeModel({ topInset: data.inset, changeAnimation: TestAnimations.easeOut(0.8) })
        const root = makeRoot(model, {})
        const container = root.body.container
        model.interactiveNotchSize = Qt.size(400, 180)
        model.assign({ displayedCornerRadius: { top: 10, bottom: 30 } })
        model.dynamicIslandCornerRadius = 36
        tryVerify(function () { return root.body.height > 60 && root.body.height < 160 }, 3000)
        verify(container.topRadius > 6 && container.topRadius < 10, "top radius on its way: " + container.topRadius)
        verify(container.bottomRadius > 14 && container.bottomRadius < 30, "bottom radius: " + container.bottomRadius)
        verify(container.pillRadius > 19 && container.pillRadius < 36, "pill radius: " + container.pillRadius)
        tryCompare(container, "bottomRadius", 30, 3000)
        compare(container.pillRadius, 36)
    }

    function redness(image, x, y) {
        const p = image.pixel(x, y)
        return p.r - Math.max(p.g, p.b)
    }

    function test_contentStaysInsideTheOutline_data() {
        return [
            { tag: "pill", inset: 0, top: 3, w: 190, h: 38 },
            { tag: "notch", inset: 32, top: 1, w: 190, h: 38 },
        ]
    }
    function test_contentStaysInsideTheOutline(data) {
        const model = makeModel({ topInset: data.inset, interactiveNotchSize: Qt.size(data.w, data.h),
            dynamicIslandCornerRadius: data.h / 2, displayedCornerRadius: ({ top: 6, bottom: 14 }) })
        const root = makeRoot(model, {})
        model.displayedPresentationID = "probe"
        model.displayedViewComponent = probe
        model.displayedViewProperties = { color: "red" }
        model.displayChanged()
        waitForRendering(root)
        const image = grabImage(root)
        const left = root.body.x, top = data.top
        verify(redness(image, left + data.w / 2, top + data.h / 2) > 0.8, "the content shows in the middle")
        // The body's corner, the inset along the side and along the bottom stay clear of content.
        verify(redness(image, left + 2, top + 2) < 0.2, "corner")
        verify(redness(image, left + 1, top + data.h / 2) < 0.2, "left side")
        verify(redness(image, left + data.w - 2, top + data.h / 2) < 0.2, "right side")
        verify(redness(image, left + data.w / 2, top + data.h - 1) < 0.2, "bottom")
        verify(redness(image, left + data.w - 7, top + data.h - 5) < 0.2, "bottom-right curve")
    }

    // The settings pages' preview: its picture fills (or fits) the canvas and is cut to its
    // rounded corners, where the card behind shows through.
    function test_thePreviewPictureIsCutToTheCanvasCorners_data() {
        return [
            { tag: "fill", fillMode: Image.PreserveAspectCrop, side: true },
            { tag: "fit", fillMode: Image.PreserveAspectFit, side: false }
        ]
    }
    function test_thePreviewPictureIsCutToTheCanvasCorners(data) {
        const holder = createTemporaryObject(previewComponent, testCase)
        holder.preview.backgroundImageFillMode = data.fillMode
        const isRed = (p) => p.r - p.g > 0.9
        tryVerify(() => isRed(grabImage(holder).pixel(200, 160)), 2000, "the picture does not show below the notch")
        const image = grabImage(holder)
        for (const corner of [[1, 1], [398, 1], [1, 164], [398, 164]]) {
            const p = image.pixel(corner[0], corner[1])
            verify(p.r - p.g < 0.5, "the picture shows past the rounded corner at " + corner + ": " + p)
        }
        compare(isRed(image.pixel(20, 83)), data.side, "the picture's sides")
    }
}
