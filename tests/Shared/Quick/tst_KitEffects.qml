import QtQuick
import QtTest
import Larkspire.UIKit
import LarkspireTest

// The kit's fade effects draw what they mean under whichever renderer runs:
// the content shows, faded where it should be.
TestCase {
    id: testCase
    name: "KitEffects"
    when: windowShown
    visible: true
    width: 400
    height: 200

    Component {
        id: fadeMaskComponent
        ScrollFadeMask {
            width: 200
            height: 100
            cornerRadius: 12
            Rectangle { anchors.fill: parent; color: "red" }
        }
    }
    Component {
        id: clickableFadeMaskComponent
        ScrollFadeMask {
            property alias clicks: area.clicks
            width: 200
            height: 100
            MouseArea {
                id: area
                property int clicks: 0
                anchors.fill: parent
                onClicked: clicks += 1
            }
        }
    }
    Component {
        id: reachedMaskComponent
        // Masks only while what it holds reaches into a corner: a tile at `tileX`.
        ScrollFadeMask {
            property alias tileX: tile.x
            width: 200
            height: 100
            cornerRadius: 20
            horizontalFade: 0
            verticalFade: 0
            cutsOnlyWhenReached: true
            Rectangle { id: tile; y: 0; width: 100; height: 100; color: "red" }
        }
    }
    Component {
        id: blurFadeComponent
        BlurFade {
            width: 100
            height: 100
            opacity: 0.5
            blur: 6
            Rectangle { anchors.fill: parent; color: "red" }
        }
    }
    Component {
        id: restingBlurFadeComponent
        BlurFade {
            width: 100
            height: 100
            Rectangle { anchors.fill: parent; color: "red" }
        }
    }
    Component {
        id: restingBlurFadeOverALayerComponent
        BlurFade {
            width: 100
            height: 100
            // Drawn through a layer of its own, as a rounded icon is.
            Rectangle { anchors.fill: parent; color: "red"; layer.enabled: true }
        }
    }
    Component {
        id: blurOnlyComponent
        BlurFade {
            width: 100
            height: 100
            fades: false
            blur: 6
            Rectangle { anchors.fill: parent; color: "red" }
        }
    }

    Component {
        id: frameRecorderComponent
        // What the window showed at (50, 50) in each of its frames since the recorder was made.
        Connections {
            property var frames: []
            function onFrameSwapped() {
                frames.push(ShownPixels.at(target, 50, 50))
            }
        }
    }

    // How much more red than green a pixel is: 1 for red content, 0 for the white window.
    function redness(image, x, y) {
        const p = image.pixel(x, y)
        return p.r - p.g
    }

    function test_scrollFadeMaskFadesTheEdgesAndCutsTheCorners() {
        const mask = createTemporaryObject(fadeMaskComponent, testCase)
        waitForRendering(mask)
        const image = grabImage(mask)
        verify(redness(image, 100, 50) > 0.95, "the middle shows fully")
        verify(redness(image, 100, 1) < 0.5, "faded at the top: " + redness(image, 100, 1))
        verify(redness(image, 0, 50) < 0.5, "faded at the left")
        verify(redness(image, 198, 50) < 0.5 && redness(image, 198, 50) > 0, "fading at the right")
        verify(redness(image, 1, 1) < 0.05, "the corner is cut")
    }

    // A tile in the corner is cut there; one beyond the mask's edge is cut at the edge and in the corner;
    // one that stays clear of the corners is drawn without the mask, whole.
    function test_aMaskOnlyWhenReachedCutsTheCornersTheContentReaches_data() {
        return [
            {tag: "in the corner", tileX: 0, corner: [1, 1], masks: true},
            {tag: "partly beyond the edge", tileX: 150, corner: [198, 98], masks: true},
            {tag: "clear of the corners", tileX: 50, corner: null, masks: false}
        ]
    }
    function test_aMaskOnlyWhenReachedCutsTheCornersTheContentReaches(data) {
        const mask = createTemporaryObject(reachedMaskComponent, testCase, {tileX: data.tileX})
        tryVerify(() => mask.masks === data.masks, 2000, "masks: " + mask.masks)
        waitForRendering(mask)
        const image = grabImage(testCase)
        verify(redness(image, Math.min(data.tileX + 50, 175), 50) > 0.95, "the tile shows in the middle")
        verify(redness(image, 205, 50) < 0.05, "nothing shows beyond the mask's edge")
        if (data.corner !== null)
            verify(redness(image, data.corner[0], data.corner[1]) < 0.05, "the corner is cut")
        else
            verify(redness(image, data.tileX + 1, 1) > 0.95, "the tile's own corner shows whole")
    }

    function test_scrollFadeMaskPassesClicksToItsContent() {
        const mask = createTemporaryObject(clickableFadeMaskComponent, testCase)
        waitForRendering(mask)
        mouseClick(mask, 100, 50)
        compare(mask.clicks, 1)
    }

    function test_blurFadeDimsItsContent() {
        const fade = createTemporaryObject(blurFadeComponent, testCase)
        waitForRendering(fade)
        const image = grabImage(testCase)
        const middle = redness(image, 50, 50)
        verify(middle > 0.3 && middle < 0.7, "half faded: " + middle)
    }

    // A fade's first frame shows the group as it was at rest, barely faded,
    // not a blank or black frame.
    function test_aFadesFirstFrameShowsTheGroupAsAtRest_data() {
        return [
            { tag: "plain content", component: restingBlurFadeComponent },
            { tag: "content with a layer of its own", component: restingBlurFadeOverALayerComponent }
        ]
    }
    function test_aFadesFirstFrameShowsTheGroupAsAtRest(data) {
        const fade = createTemporaryObject(data.component, testCase)
        tryVerify(() => redness(grabImage(testCase), 50, 50) > 0.95, 2000, "drawn at rest")
        const atRest = redness(grabImage(testCase), 50, 50)
        fade.opacity = 0.98
        const first = redness(grabImage(testCase), 50, 50)
        verify(Math.abs(first - atRest) < 0.05, "the first frame of the fade: " + first + ", at rest: " + atRest)
    }

    // A group made at rest shows in the first frame the window draws with it, not a blank one.
    function test_aGroupMadeAtRestShowsInItsFirstFrame() {
        waitForRendering(testCase)
        const recorder = createTemporaryObject(frameRecorderComponent, testCase, {target: testCase.Window.window})
        const fade = createTemporaryObject(restingBlurFadeComponent, testCase)
        tryVerify(() => recorder.frames.length > 0, 2000, "a frame is drawn")
        const first = recorder.frames[0]
        verify(first.r - first.g > 0.95, "the first frame shows the group: " + first)
        // Then through its layer, so that a fade starts from it.
        tryVerify(() => fade.layer.enabled === fade.isSoftware, 2000)
    }

    // Only a group that can fade holds a texture under the software renderer.
    function test_aGroupThatOnlyBlursHoldsNoLayerWithoutShaders() {
        const fade = createTemporaryObject(blurOnlyComponent, testCase)
        waitForRendering(fade)
        compare(fade.layer.enabled, !fade.isSoftware)
        verify(redness(grabImage(testCase), 50, 50) > 0.3, "the content shows")
    }
}
