import QtQuick
import QtTest
import Larkspire.Features.HUD
import LarkspireTest

TestCase {
    id: testCase
    name: "HUDSettingsPage"
    when: windowShown
    visible: true
    width: 640
    height: 900

    Component {
        id: hudPage
        HUDSettingsPage {
            width: 600
            height: 880
            settings: HudSettingsFixture.settings
            applicationSettings: HudSettingsFixture.applicationSettings
        }
    }

    function init() {
        HudSettingsFixture.reset()
    }

    function findChild(item, name) {
        if (item.objectName === name)
            return item
        const children = item.contentItem && item.contentItem !== item ? [item.contentItem].concat(Array.from(item.children)) : item.children
        for (let i = 0; i < children.length; ++i) {
            const found = findChild(children[i], name)
            if (found)
                return found
        }
        return null
    }
    function control(page, identifier, name) {
        const row = findChild(page, identifier)
        verify(row, identifier)
        return findChild(row, name)
    }
    // Scrolls the page until `item` is in view, for a click on it.
    function reveal(page, item) {
        page.contentY = Math.max(0, Math.min(item.mapToItem(page.contentItem, 0, 0).y - 20, page.contentHeight - page.height))
        return item
    }
    function faceOf(page, picker, style) {
        const card = findChild(findChild(page, picker), "card:" + style)
        verify(card, style)
        return findChild(card, "miniature").parent
    }

    function test_togglingASwitchStoresItsKey_data() {
        return [
            { tag: "brightness", identifier: "settings.general.hud.brightness", key: "settings.hud.brightness", stored: false },
            { tag: "volume", identifier: "settings.general.hud.volume", key: "settings.hud.volume", stored: false },
            { tag: "outline", identifier: "settings.general.hud.coloredStroke", key: "settings.hud.coloredStroke", stored: true },
            { tag: "sound", identifier: "settings.general.hud.volumeFeedbackSound", key: "settings.hud.volumeFeedbackSound", stored: false },
            { tag: "glow", identifier: "settings.general.hud.indicatorGlow", key: "settings.hud.indicatorGlow", stored: false },
        ]
    }
    function test_togglingASwitchStoresItsKey(data) {
        const page = createTemporaryObject(hudPage, testCase)
        mouseClick(reveal(page, control(page, data.identifier, "switch")))
        compare(HudSettingsFixture.storedValue(data.key), data.stored)
        compare(control(page, data.identifier, "switch").checked, data.stored)
    }

    function test_anOffHudDimsWhatItAloneUses_data() {
        return [
            { tag: "brightness off", key: "settings.hud.brightness",
              dimmed: ["settings.general.hud.brightness.duration"],
              kept: ["settings.general.hud.volume.duration", "settings.general.hud.volumeFeedbackSound"] },
            { tag: "volume off", key: "settings.hud.volume",
              dimmed: ["settings.general.hud.volume.duration", "settings.general.hud.volumeFeedbackSound"],
              kept: ["settings.general.hud.brightness.duration"] },
        ]
    }
    function test_anOffHudDimsWhatItAloneUses(data) {
        HudSettingsFixture.storeAndReopen(data.key, false)
        const page = createTemporaryObject(hudPage, testCase)
        for (const identifier of data.dimmed) {
            verify(!findChild(page, identifier).enabled, identifier)
            compare(findChild(page, identifier).opacity, 0.5)
        }
        for (const identifier of data.kept) {
            verify(findChild(page, identifier).enabled, identifier)
            compare(findChild(page, identifier).opacity, 1)
        }
    }

    function test_theNeutralActivityStrokeDimsTheOutlineRowAndKeepsItsValue() {
        HudSettingsFixture.storeAndReopen("settings.hud.coloredStroke", true)
        const page = createTemporaryObject(hudPage, testCase)
        const row = findChild(page, "settings.general.hud.coloredStroke")
        verify(row.enabled)
        HudSettingsFixture.applicationSettings.isDefaultActivityStrokeEnabled = true
        verify(!row.enabled)
        compare(row.opacity, 0.5)
        compare(control(page, "settings.general.hud.coloredStroke", "switch").checked, true)
        compare(HudSettingsFixture.storedValue("settings.hud.coloredStroke"), true)
    }

    function test_slidingStoresWholeSeconds_data() {
        return [
            { tag: "up", slid: 3.6, stored: 4 },
            { tag: "half", slid: 2.5, stored: 3 },
            { tag: "below", slid: 0.2, stored: 1 },
        ]
    }
    function test_slidingStoresWholeSeconds(data) {
        const page = createTemporaryObject(hudPage, testCase)
        findChild(page, "settings.general.hud.volume.duration").edited(data.slid)
        compare(HudSettingsFixture.storedValue("settings.hud.volume.duration"), data.stored)
        compare(control(page, "settings.general.hud.volume.duration", "slider").value, data.stored)
    }

    function test_choosingALayoutStoresItsFirstStyle_data() {
        return [
            { tag: "expanded from minimal", stored: "minimal", layout: "expanded", style: "expandedCompact" },
            { tag: "compact from detailed", stored: "expandedDetailed", layout: "compact", style: "compact" },
        ]
    }
    function test_choosingALayoutStoresItsFirstStyle(data) {
        HudSettingsFixture.storeAndReopen("settings.hud.style", data.stored)
        const page = createTemporaryObject(hudPage, testCase)
        findChild(page, "settings.hud.layoutType.title").edited(data.layout)
        compare(HudSettingsFixture.storedValue("settings.hud.style"), data.style)
        compare(findChild(page, "settings.hud.layoutType.title").selection, data.layout)
    }

    function test_theStoredStyleChoosesTheLayoutAndItsCards_data() {
        return [
            { tag: "detailed", style: "expandedDetailed", layout: "expanded", picker: "settings.hud.style.title.expanded",
              cards: ["expandedCompact", "expandedDetailed"], indicatorRow: false },
            { tag: "standard", style: "standard", layout: "compact", picker: "settings.hud.style.title.compact",
              cards: ["standard", "compact", "minimal"], indicatorRow: true },
            { tag: "minimal", style: "minimal", layout: "compact", picker: "settings.hud.style.title.compact",
              cards: ["standard", "compact", "minimal"], indicatorRow: true },
        ]
    }
    function test_theStoredStyleChoosesTheLayoutAndItsCards(data) {
        HudSettingsFixture.storeAndReopen("settings.hud.style", data.style)
        const page = createTemporaryObject(hudPage, testCase)
        compare(findChild(page, "settings.hud.layoutType.title").selection, data.layout)
        const picker = findChild(page, data.picker)
        verify(picker)
        compare(picker.options, data.cards)
        compare(picker.selection, data.style)
        compare(findChild(page, "settings.general.hud.indicatorStyle").visible, data.indicatorRow)
    }

    function test_clickingACardStoresItsStyle() {
        const page = createTemporaryObject(hudPage, testCase)
        const card = findChild(findChild(page, "settings.hud.style.title.compact"), "card:minimal")
        mouseClick(findChild(card, "miniature"))
        compare(HudSettingsFixture.storedValue("settings.hud.style"), "minimal")
        compare(findChild(page, "settings.hud.style.title.compact").selection, "minimal")
    }

    function test_theMiniaturesOutlineFollowsTheNotchOutline() {
        const page = createTemporaryObject(hudPage, testCase)
        const face = faceOf(page, "settings.hud.style.title.compact", "compact")
        // A fresh install draws no notch outline.
        verify(Qt.colorEqual(face.strokeColor, Qt.rgba(0, 0, 0, 0)))
        HudSettingsFixture.applicationSettings.isShowNotchStrokeEnabled = true
        verify(Qt.colorEqual(face.strokeColor, Qt.rgba(1, 1, 1, 0.2)))
        HudSettingsFixture.settings.coloredLevelStrokeEnabled = true
        verify(Qt.colorEqual(face.strokeColor, Qt.hsva(0.0924, 0.86, 0.98, 0.3)))
        HudSettingsFixture.applicationSettings.isDefaultActivityStrokeEnabled = true
        verify(Qt.colorEqual(face.strokeColor, Qt.rgba(1, 1, 1, 0.2)))
        HudSettingsFixture.applicationSettings.isShowNotchStrokeEnabled = false
        verify(Qt.colorEqual(face.strokeColor, Qt.rgba(0, 0, 0, 0)))
    }

    function test_theMiniaturesFollowTheIndicatorLook() {
        const page = createTemporaryObject(hudPage, testCase)
        HudSettingsFixture.settings.indicatorStyle = "circle"
        HudSettingsFixture.settings.indicatorGlowEnabled = false
        for (const style of ["standard", "compact"]) {
            const indicator = findChild(faceOf(page, "settings.hud.style.title.compact", style), "previewIndicator")
            compare(indicator.indicatorStyle, "circle")
            compare(indicator.showsGlow, false)
        }
        verify(!findChild(faceOf(page, "settings.hud.style.title.compact", "minimal"), "previewIndicator").visible)
        findChild(page, "settings.hud.layoutType.title").edited("expanded")
        const bar = findChild(faceOf(page, "settings.hud.style.title.expanded", "expandedDetailed"), "previewBar")
        compare(bar.indicatorStyle, "bar")
        compare(bar.barWidth, 60)
        compare(bar.showsGlow, false)
    }

    // Each style card shows the light or dark backdrop picture behind its miniature.
    function test_theStyleCardsShowTheBackdropPicture() {
        const page = createTemporaryObject(hudPage, testCase)
        const picker = findChild(page, "settings.hud.style.title.compact")
        for (const style of ["standard", "compact", "minimal"]) {
            const picture = findChild(findChild(picker, "card:" + style), "cardPicture")
            verify(picture.sourceText.endsWith(picker.isDarkScheme ? "backgroundDark.svg" : "backgroundLight.svg"), picture.sourceText)
            tryVerify(() => picture.isShown, 5000, style)
        }
    }
}
