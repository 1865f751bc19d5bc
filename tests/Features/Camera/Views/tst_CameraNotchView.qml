import QtQuick
import QtTest
import Larkspire.UIKit
import Larkspire.Features.Camera
import LarkspireTest

// The started camera page: the buttons show unblurred only while the pointer
// is over the picture, a switch swaps its button's symbol with a scale and
// its fill between white and the ultra-thin material, and the large and
// mirror switches move the picture rather than jump.
Item {
    id: root
    width: 420
    height: 220

    Component {
        id: pageComponent
        CameraNotchView {
            width: 380
            height: 190
            model: CameraViewsFixture.model
            settings: CameraViewsFixture.settings
        }
    }
    MaterialFill {
        id: ultraThin
        material: "ultraThin"
    }

    TestCase {
        name: "CameraNotchView"
        when: windowShown

        property var page: null

        function init() {
            CameraViewsFixture.resetSwitches()
            page = createTemporaryObject(pageComponent, root)
            verify(page)
            page.start()
            tryVerify(() => findChild(page, "cameraPicture").isShown, 5000, "the picture shows once started")
        }
        function cleanup() {
            mouseMove(root, root.width - 1, root.height - 1)
        }
        function part(name) {
            const item = findChild(page, name)
            verify(item, name)
            return item
        }
        function hover() {
            const picture = part("cameraPicture")
            mouseMove(picture, picture.width / 2, 20)
            tryVerify(() => page.isHovering)
            tryVerify(() => part("cameraControls").enabled)
        }

        function test_theButtonsShowUnblurredOnlyWhileThePointerIsOverThePicture() {
            const controls = part("cameraControls")
            compare(controls.blur, 6)
            compare(controls.opacity, 0)
            verify(!controls.enabled, "hidden buttons take no clicks")

            const picture = part("cameraPicture")
            mouseMove(picture, picture.width / 2, 20)
            verify(page.isHovering)
            verify(controls.blur > 0 && controls.opacity < 1, "they sharpen and fade in, not jump")
            tryCompare(controls, "blur", 0)
            tryCompare(controls, "opacity", 1)
            verify(controls.enabled)

            mouseMove(root, root.width - 1, root.height - 1)
            verify(!page.isHovering)
            verify(controls.blur < 6, "they blur out, not jump")
            tryCompare(controls, "blur", 6)
            tryCompare(controls, "opacity", 0)
            verify(!controls.enabled)
        }

        function test_aSwitchSwapsItsSymbolWithAScaleAndItsFillFromTheMaterialToWhite_data() {
            return [
                { tag: "lock", button: "cameraLockButton", key: "isNotchLocked" },
                { tag: "large", button: "cameraLargeButton", key: "isCameraLarge" },
                { tag: "mirror", button: "cameraMirrorButton", key: "isCameraMirrored" }
            ]
        }
        function test_aSwitchSwapsItsSymbolWithAScaleAndItsFillFromTheMaterialToWhite(data) {
            hover()
            const button = part(data.button)
            const on = findChild(button, "cameraButtonOnSymbol")
            const off = findChild(button, "cameraButtonOffSymbol")
            const white = findChild(button, "cameraButtonOnFill")
            verify(on && off && white)
            compare(button.width, 30)
            compare(button.height, 30)
            compare(on.font.pixelSize, 14)
            compare(off.scale, 1)
            fuzzyCompare(on.scale, 0.00001, 1e-9)
            verify(!on.visible)
            compare(Qt.colorEqual(button.background.color, ultraThin.color), true, "off: the ultra-thin material")
            compare(white.opacity, 0)
            compare(Qt.colorEqual(off.color, "white"), true)

            mouseClick(button)
            compare(CameraViewsFixture.settings[data.key], true)
            verify(on.scale < 1 && off.scale > 0.00001, "the symbols scale, not jump")
            tryCompare(on, "scale", 1)
            tryVerify(() => off.scale < 0.0001 && !off.visible)
            tryCompare(white, "opacity", 1)
            compare(Qt.colorEqual(on.color, button.palette.highlight), true, "on: the accent colour")

            mouseClick(button)
            compare(CameraViewsFixture.settings[data.key], false)
            tryCompare(off, "scale", 1)
            tryVerify(() => on.scale < 0.0001)
            tryCompare(white, "opacity", 0)
        }

        function test_theLargeSwitchGrowsThePictureFrom115To150() {
            hover()
            const picture = part("cameraPicture")
            compare(picture.height, 115)
            mouseClick(part("cameraLargeButton"))
            verify(picture.height < 150, "it grows, not jumps")
            tryCompare(picture, "height", 150)
            mouseClick(part("cameraLargeButton"))
            verify(picture.height > 115)
            tryCompare(picture, "height", 115)
        }

        function test_theMirrorSwitchTurnsThePictureOver() {
            hover()
            const flip = part("cameraPreview").transform[0]
            compare(flip.xScale, -1, "off: flipped left to right")
            mouseClick(part("cameraMirrorButton"))
            verify(flip.xScale < 1, "it turns, not jumps")
            tryCompare(flip, "xScale", 1)
        }
    }
}
