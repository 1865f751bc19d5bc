import QtQuick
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
        const level = createTemporaryObject(levelComponent, this, { value: 40 })
        level.value = 55
        compare(findChild(level, "levelNumber").text, level.format(55))
    }

    function test_aGlowingRingDrawsItsArcWhateverTheRenderer() {
        const ring = createTemporaryObject(ringComponent, this, { progress: 1, size: 40, lineWidth: 6,
            foregroundColor: "red", trackStrokeColor: "transparent", glowColor: "blue", glowRadius: 6, x: 20, y: 20 })
        waitForRendering(ring)
        const image = grabImage(ring)
        const top = image.pixel(20, 1)
        verify(top.r > 0.8 && top.g < 0.2, "the arc is drawn at twelve o'clock")
    }
}
