import QtQuick
import QtTest
import Larkspire.Shapes
import Larkspire.UIKit

// The watch tells whether anything painted reaches outside its shape: items
// with contents count, a rounded rectangle without its corners, cut to the
// items that clip them; hidden and transparent items, and items that paint
// nothing, do not. It looks in each frame, and lets go only once everything
// has stayed inside a while.
TestCase {
    id: testCase
    name: "ShapeOverflowWatch"
    when: windowShown
    visible: true
    width: 300
    height: 100

    Component {
        id: sceneComponent
        Item {
            id: scene
            property alias watch: watch
            property alias probe: probe
            property alias holder: holder
            width: 200
            height: 40

            Item {
                id: holder
                anchors.fill: parent
                Rectangle { id: probe; color: "white" }
            }
            ShapeOverflowWatch {
                id: watch
                anchors.fill: parent
                watched: holder
                // A pill 200 × 40, its ends half circles of 20.
                shape: ShapePaths.pillShape(200, 40, 20)
            }
        }
    }

    function test_whatReachesOut_data() {
        return [
            {tag: "in the middle", x: 90, y: 10, w: 20, h: 20, radius: 0, clip: false, shown: true, opacity: 1, overflows: false},
            {tag: "past the right end", x: 190, y: 10, w: 20, h: 20, radius: 0, clip: false, shown: true, opacity: 1, overflows: true},
            {tag: "a square in the round end's corner", x: 2, y: 2, w: 16, h: 16, radius: 0, clip: false, shown: true, opacity: 1, overflows: true},
            {tag: "a circle in the round end", x: 4, y: 4, w: 32, h: 32, radius: 16, clip: false, shown: true, opacity: 1, overflows: false},
            {tag: "a square in the round end, clear of its curve", x: 8, y: 12, w: 16, h: 16, radius: 0, clip: false, shown: true, opacity: 1, overflows: false},
            {tag: "a square across the round end's curve", x: 2, y: 10, w: 16, h: 16, radius: 0, clip: false, shown: true, opacity: 1, overflows: true},
            {tag: "cut by a clipping holder", x: -50, y: 10, w: 100, h: 20, radius: 0, clip: true, clipX: 30, shown: true, opacity: 1, overflows: false},
            {tag: "cut by a holder clipping along the shape's straight edges", x: 50, y: -10, w: 100, h: 60, radius: 0, clip: true, clipX: 0, shown: true, opacity: 1, overflows: false},
            {tag: "painting nothing", x: 190, y: 10, w: 20, h: 20, radius: 0, clip: false, shown: true, opacity: 1, color: "transparent", overflows: false},
            {tag: "painting only its border", x: 190, y: 10, w: 20, h: 20, radius: 0, clip: false, shown: true, opacity: 1, color: "transparent", border: 1, overflows: true},
            {tag: "hidden", x: 190, y: 10, w: 20, h: 20, radius: 0, clip: false, shown: false, opacity: 1, overflows: false},
            {tag: "transparent", x: 190, y: 10, w: 20, h: 20, radius: 0, clip: false, shown: true, opacity: 0, overflows: false}
        ]
    }

    function test_whatReachesOut(data) {
        const scene = createTemporaryObject(sceneComponent, testCase)
        verify(scene)
        if (data.clip) {
            scene.holder.anchors.fill = undefined
            scene.holder.x = data.clipX
            scene.holder.width = 200 - 2 * data.clipX
            scene.holder.height = 40
            scene.holder.clip = true
        }
        const probe = scene.probe
        probe.x = data.x - scene.holder.x
        probe.y = data.y
        probe.width = data.w
        probe.height = data.h
        probe.radius = data.radius
        probe.visible = data.shown
        probe.opacity = data.opacity
        probe.color = data.color !== undefined ? data.color : "white"
        if (data.border !== undefined) {
            probe.border.width = data.border
            probe.border.color = "white"
        }
        scene.watch.look()
        compare(scene.watch.overflows, data.overflows)
    }

    Component {
        id: textComponent
        Text {
            y: 0
            height: 40
            verticalAlignment: Text.AlignVCenter
            text: "00:00"
            textFormat: Text.PlainText
            font.pixelSize: 14
        }
    }

    // A line of text counts as high as its glyphs: the corners of its line's box may lie past a round end.
    function test_aLineOfTextCountsAsHighAsItsGlyphs_data() {
        return [
            {tag: "its box past the round end, its glyphs inside", x: 150, overflows: false},
            {tag: "its glyphs past the end", x: 185, overflows: true}
        ]
    }

    function test_aLineOfTextCountsAsHighAsItsGlyphs(data) {
        const scene = createTemporaryObject(sceneComponent, testCase)
        scene.probe.visible = false
        const text = createTemporaryObject(textComponent, scene.holder, {x: data.x})
        // The box, 40 high, reaches into the round end (a circle of 20 about (180, 20)): its corners lie past it.
        verify(text.x + text.width > 180, "the box's corners lie past the round end")
        scene.watch.look()
        compare(scene.watch.overflows, data.overflows)
    }

    Component {
        id: paintedComponent
        // An item that paints itself into a rounded rectangle of `cornerRadius` over its bounds.
        Canvas {
            property real cornerRadius: 0
            x: 4
            y: 4
            width: 32
            height: 32
        }
    }

    // An item of contents other than a Rectangle that tells its corner radius counts without its corners.
    function test_anItemThatTellsItsCornerRadiusCountsWithoutItsCorners_data() {
        return [
            {tag: "a circle in the round end", cornerRadius: 16, overflows: false},
            {tag: "a square in the round end", cornerRadius: 0, overflows: true}
        ]
    }

    function test_anItemThatTellsItsCornerRadiusCountsWithoutItsCorners(data) {
        const scene = createTemporaryObject(sceneComponent, testCase)
        scene.probe.visible = false
        createTemporaryObject(paintedComponent, scene.holder, {cornerRadius: data.cornerRadius})
        scene.watch.look()
        compare(scene.watch.overflows, data.overflows)
    }

    function test_itLooksInEachFrameAndStopsWhenOff() {
        const scene = createTemporaryObject(sceneComponent, testCase)
        scene.probe.x = 90
        scene.probe.y = 10
        scene.probe.width = 20
        scene.probe.height = 20
        waitForRendering(scene)
        verify(!scene.watch.overflows)
        // Moved past the end: the next frame sees it.
        scene.probe.x = 195
        tryVerify(() => scene.watch.overflows, 2000)
        scene.watch.active = false
        verify(!scene.watch.overflows, "off, nothing overflows")
        scene.watch.active = true
        verify(scene.watch.overflows)
        // Back inside: the mask stays for half a second of frames, so that what jumps out and
        // back in does not switch it at every step.
        scene.probe.x = 90
        waitForRendering(scene)
        verify(scene.watch.overflows, "not at once")
        const frames = Qt.createQmlObject('import QtQuick; NumberAnimation { loops: Animation.Infinite; from: 10; to: 12; duration: 200 }', scene)
        frames.target = scene.probe
        frames.property = "y"
        frames.start()
        tryVerify(() => !scene.watch.overflows, 3000)
        frames.stop()
    }
}
