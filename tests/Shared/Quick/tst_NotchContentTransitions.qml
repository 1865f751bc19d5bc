import QtQuick
import QtTest
import LarkspireTest
import Larkspire.NotchSurface

// The displayed item's view in the notch: replaced with a transition when the
// presentation changes, updated in place when it does not, and drawn with the
// transition's and the resize effect's scale, offset, blur and opacity.
TestCase {
    id: testCase
    name: "NotchContentTransitions"
    when: windowShown
    visible: true
    width: 600
    height: 300

    readonly property url probe: Qt.resolvedUrl("ProbeView.qml")

    Component {
        id: sceneComponent
        Item {
            property alias model: doubleModel
            property alias container: surfaceContainer
            width: 600
            height: 300
            NotchSurfaceModelDouble { id: doubleModel }
            NotchSurfaceContainer {
                id: surfaceContainer
                x: 100; y: 0
                width: doubleModel.interactiveNotchSize.width
                height: doubleModel.interactiveNotchSize.height
                viewModel: doubleModel
            }
        }
    }
    Component {
        id: slotComponent
        Rectangle {
            property alias slot: contentSlot
            width: 200; height: 100
            color: "black"
            NotchContentSlot {
                id: contentSlot
                anchors.fill: parent
                component: testCase.probe
            }
        }
    }

    function slots(scene) {
        const found = []
        for (let i = 0; i < scene.container.children.length; ++i) {
            const child = scene.container.children[i]
            if (child.objectName === "notchContent") {
                for (let j = 0; j < child.children.length; ++j) {
                    if (child.children[j].objectName === "notchContentSlot") {
                        found.push(child.children[j])
                    }
                }
            }
        }
        return found
    }

    function show(model, presentationID, properties, expanded, height) {
        model.displayedPresentationID = presentationID
        model.displayedViewComponent = presentationID === "" ? "" : probe
        model.displayedViewProperties = properties || {}
        model.isDisplayingExpandedLiveActivity = expanded || false
        model.interactiveNotchSize = Qt.size(190, height || 38)
        model.displayChanged()
    }

    function test_aNewPresentationReplacesTheView() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        show(scene.model, "timer", { label: "A" })
        compare(slots(scene).length, 1)
        const first = slots(scene)[0].view
        compare(first.label, "A")
        show(scene.model, "download.active", { label: "B" })
        tryVerify(function () { return slots(scene).length === 1 && slots(scene)[0].view !== first })
        compare(slots(scene)[0].view.label, "B")
    }

    function test_theSamePresentationUpdatesItsViewInPlace() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        show(scene.model, "timer", { label: "A" })
        const view = slots(scene)[0].view
        show(scene.model, "timer", { label: "A2" }, false, 40)
        compare(slots(scene).length, 1)
        compare(slots(scene)[0].view, view)
        compare(view.label, "A2")
    }

    function test_nothingDisplayedTakesTheViewAway() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        show(scene.model, "timer", {})
        show(scene.model, "", {})
        tryVerify(function () { return slots(scene).length === 0 })
    }

    function test_aLeavingViewKeepsTheTransitionItWasShownWith() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        scene.model.transitionAnimation = TestAnimations.easeOut(30)
        show(scene.model, "timer", { label: "compact" })
        show(scene.model, "timer.expanded", { label: "expanded" }, true, 180)
        const both = slots(scene)
        compare(both.length, 2)
        const leaving = both[0], entering = both[1]
        verify(leaving.isLeaving)
        compare(leaving.view.label, "compact")
        // The compact removal at the compact height: squeezed about the centre, not moved.
        compare(leaving.activeEnd.scaleX, 0.4)
        compare(leaving.activeEnd.offsetY, 0)
        verify(!leaving.activeEnd.anchorsTop)
        // The expanded entrance waits 0.07 s at its active end.
        verify(!entering.isLeaving)
        compare(entering.activeEnd.blur, 8)
        verify(entering.activeEnd.anchorsTop)
        verify(entering.transitionProgress < 0.05)
        verify(entering.opacity < 0.05)
    }

    function test_reducedMotionReplacesTheViewAtOnce() {
        TestMotion.setReduceMotion(true)
        const scene = createTemporaryObject(sceneComponent, testCase)
        scene.model.transitionAnimation = TestAnimations.easeOut(30)
        show(scene.model, "timer", { label: "A" })
        show(scene.model, "download.active", { label: "B" })
        // No cross-fade: the old view is gone and the new one is fully shown at once.
        const shown = slots(scene).filter(function (slot) { return !slot.isLeaving })
        compare(shown.length, 1)
        compare(shown[0].view.label, "B")
        compare(shown[0].activeEnd, null)
        compare(shown[0].opacity, 1)
        slots(scene).filter(function (slot) { return slot.isLeaving }).forEach(function (slot) {
            compare(slot.opacity, 0)
        })
        tryVerify(function () { return slots(scene).length === 1 })
    }

    function cleanup() {
        TestMotion.setReduceMotion(false)
    }

    function test_transitionsRunToTheirEnd() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        scene.model.transitionAnimation = TestAnimations.easeOut(0.05)
        show(scene.model, "timer.expanded", {}, true, 180)
        show(scene.model, "timer", {}, false, 38)
        tryVerify(function () { return slots(scene).length === 1 })
        const current = slots(scene)[0]
        tryCompare(current, "transitionProgress", 1)
        tryCompare(current, "activeEnd", null)
        compare(current.opacity, 1)
        compare(current.blur, 0)
    }

    // How bright a pixel of the render is (the probe is white on black).
    function brightness(image, x, y) {
        const p = image.pixel(x, y)
        return (p.r + p.g + p.b) / 3
    }

    function test_renderAtTheActiveEndOfATransition_data() {
        return [
            { tag: "top anchor, at the active end", anchorsTop: true, progress: 0,
              inside: [[100, 20], [55, 2], [145, 38]], outside: [[45, 20], [155, 20], [100, 45]] },
            { tag: "centre anchor, half way", anchorsTop: false, progress: 0.5,
              inside: [[100, 50], [30, 20], [170, 75]], outside: [[20, 50], [180, 50], [100, 85]] },
        ]
    }
    function test_renderAtTheActiveEndOfATransition(data) {
        const frame = createTemporaryObject(slotComponent, testCase)
        frame.slot.activeEnd = { blur: 0, opacity: 1, offsetY: -10, scaleX: 0.5, scaleY: 0.5, anchorsTop: data.anchorsTop }
        frame.slot.transitionProgress = data.progress
        waitForRendering(frame)
        const image = grabImage(frame)
        for (const point of data.inside) {
            verify(brightness(image, point[0], point[1]) > 0.9, "white at " + point)
        }
        for (const point of data.outside) {
            verify(brightness(image, point[0], point[1]) < 0.1, "black at " + point)
        }
    }

    function test_renderOfTheResizeEffect() {
        const frame = createTemporaryObject(slotComponent, testCase)
        frame.slot.resizeScaleX = 0.5
        frame.slot.resizeScaleY = 1
        frame.slot.resizeOpacity = 0.5
        waitForRendering(frame)
        const image = grabImage(frame)
        // Half as wide about the centre, half transparent over the black frame.
        fuzzyCompare(brightness(image, 100, 50), 0.5, 0.08)
        verify(brightness(image, 40, 50) < 0.05)
        verify(brightness(image, 160, 50) < 0.05)
    }

    function test_theDisplayedViewIsDrawnInsideTheNotch() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        show(scene.model, "timer", { color: "red" })
        waitForRendering(scene)
        const image = grabImage(scene)
        const centre = image.pixel(100 + 95, 19)
        verify(centre.r > 0.9 && centre.g < 0.1, "the view shows in the middle of the notch")
        const outside = image.pixel(100 + 95, 60)
        verify(outside.r > 0.9 && outside.g > 0.9, "nothing below the notch")
    }
}
