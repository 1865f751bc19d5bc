import QtQuick
import QtTest
import Larkspire.Features.Focus
import LarkspireTest

TestCase {
    id: testCase
    name: "FocusSettingsPage"
    when: windowShown
    visible: true
    width: 640
    height: 900

    Component {
        id: focusPage
        FocusSettingsPage {
            width: 600
            height: 880
            model: FocusSettingsFixture.model
        }
    }

    function init() {
        FocusSettingsFixture.reset()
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
    function capsuleOf(page, style) {
        const card = findChild(findChild(page, "settings.focus.appearanceStyle"), "card:" + style)
        verify(card, style)
        return findChild(card, "capsule")
    }

    function test_aFreshInstallShowsTheDefaults() {
        const page = createTemporaryObject(focusPage, testCase)
        compare(control(page, "settings.activities.live.focus", "switch").checked, true)
        compare(control(page, "settings.activities.temporary.focusOff", "switch").checked, true)
        compare(control(page, "settings.activities.live.focus.autoHide", "switch").checked, false)
        compare(control(page, "settings.activities.temporary.focusOn.duration", "slider").value, 3)
        compare(control(page, "settings.activities.temporary.focusOff.duration", "slider").value, 3)
        compare(findChild(page, "settings.focus.appearanceStyle").selection, "iconsOnly")
    }

    function test_togglingASwitchStoresItsKey_data() {
        return [
            { tag: "activity", identifier: "settings.activities.live.focus", key: "settings.live.focus", stored: false },
            { tag: "off notice", identifier: "settings.activities.temporary.focusOff", key: "settings.temporary.focusOff", stored: false },
            { tag: "auto-hide", identifier: "settings.activities.live.focus.autoHide", key: "settings.live.focus.autoHide", stored: true },
        ]
    }
    function test_togglingASwitchStoresItsKey(data) {
        const page = createTemporaryObject(focusPage, testCase)
        mouseClick(control(page, data.identifier, "switch"))
        compare(FocusSettingsFixture.storedValue(data.key), data.stored)
        compare(control(page, data.identifier, "switch").checked, data.stored)
    }

    function test_rowsFollowTheSwitchesTheyDependOn_data() {
        return [
            { tag: "activity off", stored: { "settings.live.focus": false, "settings.live.focus.autoHide": true },
              dimmed: ["settings.activities.live.focus.autoHide", "settings.activities.temporary.focusOn.duration"],
              kept: ["settings.activities.temporary.focusOff.duration"] },
            { tag: "auto-hide off", stored: { "settings.live.focus.autoHide": false },
              dimmed: ["settings.activities.temporary.focusOn.duration"],
              kept: ["settings.activities.live.focus.autoHide", "settings.activities.temporary.focusOff.duration"] },
            { tag: "off notice off", stored: { "settings.temporary.focusOff": false, "settings.live.focus.autoHide": true },
              dimmed: ["settings.activities.temporary.focusOff.duration"],
              kept: ["settings.activities.live.focus.autoHide", "settings.activities.temporary.focusOn.duration"] },
        ]
    }
    function test_rowsFollowTheSwitchesTheyDependOn(data) {
        for (const key in data.stored)
            FocusSettingsFixture.storeAndReopen(key, data.stored[key])
        const page = createTemporaryObject(focusPage, testCase)
        for (const identifier of data.dimmed) {
            verify(!findChild(page, identifier).enabled, identifier)
            compare(findChild(page, identifier).opacity, 0.5)
        }
        for (const identifier of data.kept) {
            verify(findChild(page, identifier).enabled, identifier)
            compare(findChild(page, identifier).opacity, 1)
        }
    }

    function test_aSwitchChangeEnablesItsRowsAtOnce() {
        FocusSettingsFixture.storeAndReopen("settings.temporary.focusOff", false)
        const page = createTemporaryObject(focusPage, testCase)
        verify(!findChild(page, "settings.activities.temporary.focusOff.duration").enabled)
        mouseClick(control(page, "settings.activities.temporary.focusOff", "switch"))
        verify(findChild(page, "settings.activities.temporary.focusOff.duration").enabled)
    }

    function test_slidingStoresWholeSeconds_data() {
        return [
            { tag: "up", slid: 3.6, stored: 4 },
            { tag: "half", slid: 1.5, stored: 2 },
            { tag: "above", slid: 7, stored: 5 },
        ]
    }
    function test_slidingStoresWholeSeconds(data) {
        const page = createTemporaryObject(focusPage, testCase)
        findChild(page, "settings.activities.temporary.focusOff.duration").edited(data.slid)
        compare(FocusSettingsFixture.storedValue("settings.temporary.focusOff.duration"), data.stored)
        compare(control(page, "settings.activities.temporary.focusOff.duration", "slider").value, data.stored)
    }

    function test_clickingAStyleStoresIt() {
        const page = createTemporaryObject(focusPage, testCase)
        mouseClick(capsuleOf(page, "standard"))
        compare(FocusSettingsFixture.storedValue("settings.focus.appearanceStyle"), "standard")
        compare(capsuleOf(page, "standard").scale, 1)
        compare(capsuleOf(page, "iconsOnly").scale, 0.97)
    }

    function test_thePreviewOutlineFollowsTheNotchOutline_data() {
        const indigo = Qt.color("#5856D6")
        return [
            { tag: "outline", stored: { "isShowNotchStrokeEnabled": true }, colour: Qt.rgba(indigo.r, indigo.g, indigo.b, 0.3) },
            { tag: "default stroke", stored: { "isShowNotchStrokeEnabled": true, "settings.general.defaultActivityStroke": true },
              colour: Qt.rgba(1, 1, 1, 0.2) },
            { tag: "no outline", stored: { "isShowNotchStrokeEnabled": false, "settings.general.defaultActivityStroke": true },
              colour: Qt.rgba(0, 0, 0, 0) },
        ]
    }
    function test_thePreviewOutlineFollowsTheNotchOutline(data) {
        for (const key in data.stored)
            FocusSettingsFixture.storeAndReopen(key, data.stored[key])
        const page = createTemporaryObject(focusPage, testCase)
        for (const style of ["standard", "iconsOnly"])
            verify(Qt.colorEqual(capsuleOf(page, style).border.color, data.colour), style)
    }

    function test_itSaysThatNoDesktopSwitchIsFollowed() {
        const page = createTemporaryObject(focusPage, testCase)
        compare(findChild(page, "focusFollowedSource").text,
            "No Do Not Disturb setting of this desktop is followed: Focus counts as off.")
        verify(findChild(page, "focusSystemRecords").visible)
    }

    // Each style card shows the light or dark backdrop picture behind its preview.
    function test_theStyleCardsShowTheBackdropPicture() {
        const page = createTemporaryObject(focusPage, testCase)
        const picker = findChild(page, "settings.focus.appearanceStyle")
        for (const style of ["standard", "iconsOnly"]) {
            const picture = findChild(findChild(picker, "card:" + style), "cardPicture")
            verify(picture.sourceText.endsWith(picker.isDarkScheme ? "backgroundDark.svg" : "backgroundLight.svg"), picture.sourceText)
            tryVerify(() => picture.isShown, 5000, style)
        }
    }
}
