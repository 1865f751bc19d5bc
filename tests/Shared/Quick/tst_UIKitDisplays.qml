import QtQuick
import QtQuick.Shapes
import QtTest
import Larkspire.UIKit

TestCase {
    name: "UIKitDisplays"
    when: windowShown
    visible: true
    width: 400
    height: 200

    Component { id: ringComponent; CircleIndicatorView { } }
    Component { id: levelComponent; AnimatedLevelText { } }
    Component { id: rollingComponent; RollingDigitsText { font.pixelSize: 30; color: "black" } }
    Component { id: gradientTextComponent; GradientText { } }
    Component {
        id: gradientRingComponent
        CircleIndicatorView {
            id: gradientRing
            size: 40
            lineWidth: 6
            trackStrokeColor: "transparent"
            x: 20
            y: 20
            // Anticlockwise from three o'clock: red to blue.
            foregroundGradient: ConicalGradient {
                centerX: gradientRing.radius
                centerY: gradientRing.radius
                angle: 0
                GradientStop { position: 0; color: "red" }
                GradientStop { position: 1; color: "blue" }
            }
        }
    }

    function findChild(item, name) {
        if (item.objectName === name) return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findChild(item.children[i], name)
            if (found) return found
        }
        return null
    }

    function test_ringClampsItsProgress_data() {
        return [
            { tag: "nan", progress: NaN, clamped: 0 },
            { tag: "negative", progress: -0.5, clamped: 0 },
            { tag: "quarter", progress: 0.25, clamped: 0.25 },
            { tag: "beyond", progress: 7, clamped: 1 },
        ]
    }
    function test_ringClampsItsProgress(data) {
        const ring = createTemporaryObject(ringComponent, this, { progress: data.progress, size: 40 })
        compare(ring.clampedProgress, data.clamped)
        compare(findChild(ring, "arc").visible, data.clamped > 0)
    }

    function test_ringOfNoSizeDrawsNothingAndDoesNotFail() {
        const ring = createTemporaryObject(ringComponent, this, { progress: 0.5, size: -3 })
        compare(ring.radius, 0)
    }

    function test_levelTextFormatsWithTheGivenDecimals_data() {
        return [
            { tag: "rounded", value: 42.6, fraction: 0, text: Number(43).toLocaleString(Qt.locale(), "f", 0) },
            { tag: "padded", value: 42, fraction: 1, text: Number(42).toLocaleString(Qt.locale(), "f", 1) },
            { tag: "nan", value: NaN, fraction: 0, text: Number(0).toLocaleString(Qt.locale(), "f", 0) },
        ]
    }
    function test_levelTextFormatsWithTheGivenDecimals(data) {
        const level = createTemporaryObject(levelComponent, this, { value: data.value, fractionLength: data.fraction })
        compare(level.formatted, data.text)
        compare(findChild(level, "levelNumber").text, data.text)
    }

    function test_levelTextSuffixSitsFourPointsAfter() {
        const bare = createTemporaryObject(levelComponent, this, { value: 5 })
        compare(bare.spacing, 0)
        verify(!findChild(bare, "levelSuffix").visible)
        const unit = createTemporaryObject(levelComponent, this, { value: 5, suffix: "%" })
        compare(unit.spacing, 4)
        compare(findChild(unit, "levelSuffix").text, "%")
    }

    function test_levelTextRollsToTheNewValue() {
        const level = createTemporaryObject(levelComponent, this, { value: 40, fontSize: 40, color: "white" })
        const number = findChild(level, "levelNumber")
        waitForRendering(level)
        verify(!number.isRolling, "a first value shows without a roll")

        level.value = 55
        compare(number.text, level.format(55))
        verify(number.isRolling)
        const leaving = rollingParts(number, "rollingDigitPrevious").filter(old => old.text.length > 0)
        const coming = rollingParts(number, "rollingDigit")
        compare(leaving.length, 2, "both digits of 40 are on their way out")
        verify(coming.every(digit => digit.y > 0), "the new digits come up from below")
        verify(leaving.every(old => old.parent.clip), "the rolling digits stay inside their boxes")
        // Under way, each digit is partly inside its box.
        tryVerify(() => coming.every(digit => digit.y > 0 && digit.y < digit.height)
            && leaving.every(old => old.y < 0 && old.y > -old.height), 1000, "the digits roll")

        tryVerify(() => !number.isRolling, 2000, "the roll settles on the new value")
        verify(coming.every(digit => digit.y === 0))
        compare(rollingParts(number, "rollingDigitPrevious").length, 0)
        compare(number.text, level.format(55))

        level.value = 55.2
        compare(number.text, level.format(55))
        verify(!number.isRolling, "the same text again does not roll")
    }

    // The visible texts named `name` inside a rolling number, rightmost first.
    function rollingParts(number, name) {
        const found = []
        const row = number.children[number.children.length - 1]
        for (let i = 0; i < row.children.length; ++i) {
            const part = findChild(row.children[i], name)
            if (part && part.visible)
                found.push(part)
        }
        return found
    }

    function test_onlyTheChangedDigitsRoll_data() {
        return [
            // The new characters, rightmost first; a character added on the left has no old one to leave.
            { tag: "last digit", from: "04:59", to: "04:58", rolling: ["8"], leaving: 1 },
            { tag: "carry", from: "01:09", to: "01:10", rolling: ["0", "1"], leaving: 2 },
            { tag: "an hour on", from: "59:59", to: "1:00:00", rolling: ["0", "0", "0", "0", ":", "1"], leaving: 4 },
            { tag: "an hour gone", from: "1:00:00", to: "59:59", rolling: ["9", "5", "9", "5"], leaving: 4 },
            { tag: "same text", from: "00:20", to: "00:20", rolling: [], leaving: 0 },
        ]
    }
    function test_onlyTheChangedDigitsRoll(data) {
        const number = createTemporaryObject(rollingComponent, this, { text: data.from, x: 10, y: 10 })
        waitForRendering(number)
        compare(rollingParts(number, "rollingDigitPrevious").length, 0, "a first text shows without a roll")
        verify(!number.isRolling)

        number.text = data.to
        const leaving = rollingParts(number, "rollingDigitPrevious").filter(old => old.text.length > 0)
        compare(leaving.length, data.leaving)
        const shown = rollingParts(number, "rollingDigit").map(digit => digit.text)
        compare(shown.join(""), data.to.split("").reverse().join(""))
        if (data.rolling.length === 0) {
            verify(!number.isRolling, "the same text again does not roll")
            return
        }
        verify(number.isRolling)
        // The cells that roll are the changed ones, each its new digit coming up from below.
        const rollingCells = rollingParts(number, "rollingDigit").filter(digit => digit.y !== 0)
        compare(rollingCells.map(digit => digit.text), data.rolling)
        tryVerify(() => leaving.every(old => old.y < 0 && old.y > -old.height), 1000, "the old digits leave upwards")
        tryVerify(() => !number.isRolling, 2000, "the roll settles")
        compare(rollingParts(number, "rollingDigitPrevious").length, 0, "then one text a digit")
        verify(rollingParts(number, "rollingDigit").every(digit => digit.y === 0))
    }

    function test_digitsTakeOneWidthSoTheNumberNeverShifts() {
        const ones = createTemporaryObject(rollingComponent, this, { text: "11:11" })
        const eights = createTemporaryObject(rollingComponent, this, { text: "88:88" })
        verify(ones.digitWidth > 0)
        compare(ones.implicitWidth, eights.implicitWidth)
    }

    function test_aSettledNumberDrawsNothingUntilItChanges() {
        const number = createTemporaryObject(rollingComponent, this, { text: "00:41", x: 10, y: 10 })
        const window = number.Window.window
        let frames = 0
        const count = () => ++frames
        window.frameSwapped.connect(count)
        try {
            number.text = "00:42"
            tryVerify(() => frames > 2, 2000, "the roll draws")
            tryVerify(() => !number.isRolling, 2000, "the roll settles")
            // At most the roll's last step is still to be drawn; after it, nothing.
            frames = 0
            wait(600)
            verify(frames <= 1, "a settled number draws no frame, not " + frames)
        } finally {
            window.frameSwapped.disconnect(count)
        }
    }

    function test_aGlowingRingDrawsItsArcWhateverTheRenderer() {
        const ring = createTemporaryObject(ringComponent, this, { progress: 1, size: 40, lineWidth: 6,
            foregroundColor: "red", trackStrokeColor: "transparent", glowColor: "blue", glowRadius: 6, x: 20, y: 20 })
        waitForRendering(ring)
        const image = grabImage(ring)
        const top = image.pixel(20, 1)
        verify(top.r > 0.8 && top.g < 0.2, "the arc is drawn at twelve o'clock")
    }

    // The pixels of `image` in the glyphs' colour (the window is white), top row first.
    function inkPixels(image, width, height) {
        const found = []
        for (let y = 0; y < height; ++y) {
            for (let x = 0; x < width; ++x) {
                const pixel = image.pixel(x, y)
                if (pixel.r < 0.15)
                    found.push(pixel)
            }
        }
        return found
    }

    function test_gradientTextIsLighterAtTheTopThanAtTheBottom() {
        const label = createTemporaryObject(gradientTextComponent, this, { text: "HI", color: "#1040A0", x: 10, y: 10 })
        label.font.pixelSize = 40
        label.font.bold = true
        verify(label.implicitWidth > 20 && label.implicitHeight > 30, "sized to its line")
        waitForRendering(label)
        const pixels = inkPixels(grabImage(label), label.width, label.height)
        verify(pixels.length > 50, "the glyphs are drawn")
        const top = pixels[0]
        const bottom = pixels[pixels.length - 1]
        verify(top.b > bottom.b + 0.05, "the top of the glyphs is lighter: " + top + " over " + bottom)
    }

    function test_aGradientRingFollowsItsGradientAndItsProgress() {
        // Drawn pixels are red or blue, never the window's white.
        const drawn = pixel => pixel.g < 0.3
        const ring = createTemporaryObject(gradientRingComponent, this, { progress: 0.5 })
        waitForRendering(ring)
        let image = grabImage(ring)
        const twelve = image.pixel(20, 1)
        const six = image.pixel(20, 39)
        verify(drawn(twelve) && twelve.r > twelve.b, "a quarter turn anticlockwise: mostly red: " + twelve)
        verify(drawn(six) && six.b > six.r, "three quarters: mostly blue: " + six)
        verify(drawn(image.pixel(39, 20)), "the arc runs clockwise from twelve o'clock")
        verify(!drawn(image.pixel(1, 20)), "half the ring is not drawn at half the progress")
        ring.progress = 1
        waitForRendering(ring)
        image = grabImage(ring)
        verify(drawn(image.pixel(1, 20)), "the full ring")
    }
}
