import QtQuick
import QtTest
import Larkspire.NotchSettings
import LarkspireTest

TestCase {
    id: testCase
    name: "NotchSettingsPages"
    when: windowShown
    visible: true
    width: 640
    height: 900

    Component { id: notchPage; NotchSettingsView { width: 600; height: 880; settings: NotchSettingsFixture.model } }
    Component { id: prioritiesPage; ActivityPrioritiesSettingsView { width: 600; height: 880; settings: NotchSettingsFixture.model } }
    Component { id: animationPage; AnimationSettingsView { width: 600; height: 880; settings: NotchSettingsFixture.model } }
    Component { id: displayPage; DisplaySettingsView { width: 600; height: 880; settings: NotchSettingsFixture.model } }
    Component { id: gesturesPage; GesturesSettingsView { width: 600; height: 880; settings: NotchSettingsFixture.model } }

    function init() {
        NotchSettingsFixture.reset()
    }

    // The page as the user meets it: laid out. Qt 6.8's layouts place their
    // items only as the frame is drawn, so a click before it lands where the
    // rows stood while the page was being made.
    function shownPage(component) {
        const page = createTemporaryObject(component, testCase)
        waitForRendering(page)
        return page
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

    function test_togglingASwitchStoresItsKey_data() {
        return [
            { tag: "stroke", page: notchPage, identifier: "settings.general.showNotchStroke", key: "isShowNotchStrokeEnabled", stored: true },
            { tag: "haptic", page: gesturesPage, identifier: "settings.notch.hoverHaptic", key: "settings.notch.gestures.hoverHaptic", stored: true },
            { tag: "dismiss", page: gesturesPage, identifier: "settings.notch.swipeDismiss", key: "settings.notch.gestures.dismiss", stored: false },
            { tag: "tap", page: gesturesPage, identifier: "settings.notch.tapToExpand", key: "settings.notch.gestures.tapToExpand", stored: false },
            { tag: "close at focus", page: displayPage, identifier: "settings.notch.closeAtFocus", key: "settings.nowPlaying.closeAtFocus", stored: true },
            { tag: "fullscreen", page: displayPage, identifier: "settings.general.hideNotchInFullscreen", key: "settings.general.hideNotchInFullscreen", stored: true },
        ]
    }
    function test_togglingASwitchStoresItsKey(data) {
        const page = shownPage(data.page)
        const toggle = control(page, data.identifier, "switch")
        mouseClick(toggle)
        compare(NotchSettingsFixture.storedValue(data.key), data.stored)
        page.destroy()
        wait(0)
        NotchSettingsFixture.restart()
        const again = shownPage(data.page)
        compare(control(again, data.identifier, "switch").checked, data.stored)
    }

    function test_strokeRowsFollowTheStrokeSwitch() {
        const page = shownPage(notchPage)
        for (const identifier of ["settings.general.defaultActivityStroke", "settings.general.notchStrokeWidth", "settings.general.notchStrokeOpacity"]) {
            const row = findChild(page, identifier)
            verify(!row.enabled)
            compare(row.opacity, 0.45)
        }
        verify(findChild(page, "settings.general.notchWidth").enabled)
        mouseClick(control(page, "settings.general.showNotchStroke", "switch"))
        tryVerify(() => findChild(page, "settings.general.notchStrokeWidth").enabled)
        compare(findChild(page, "settings.general.notchStrokeOpacity").opacity, 1)
    }

    function test_slidingStoresTheConvertedValue() {
        NotchSettingsFixture.storeAndRestart("notchStrokeOpacity", 0.35)
        const page = shownPage(notchPage)
        compare(control(page, "settings.general.notchStrokeOpacity", "slider").value, 35)
        findChild(page, "settings.general.notchStrokeOpacity").edited(60)
        compare(NotchSettingsFixture.storedValue("notchStrokeOpacity"), 0.6)
        findChild(page, "settings.general.notchWidth").edited(6.5)
        compare(NotchSettingsFixture.storedValue("notchWidth"), 7)
        findChild(page, "settings.general.notchHeight").edited(-2.5)
        compare(NotchSettingsFixture.storedValue("notchHeight"), -3)
    }

    function test_draggingASliderToItsEndStoresTheEnd() {
        const page = shownPage(gesturesPage)
        NotchSettingsFixture.model.notchExpandInteraction = "pressAndHold"
        const slider = control(page, "settings.notch.pressHoldDuration", "slider")
        tryVerify(() => slider.enabled)
        mouseDrag(slider, slider.width / 2, slider.height / 2, slider.width, 0)
        compare(NotchSettingsFixture.storedValue("settings.notch.gestures.pressHoldDuration"), 0.6)
    }

    function test_outOfRangeAndWrongTypeValuesShowTheirNearestEndOrDefault_data() {
        return [
            { tag: "width above", key: "notchStrokeWidth", value: 9, identifier: "settings.general.notchStrokeWidth", page: notchPage, shown: 3 },
            { tag: "delay below", key: "settings.notch.gestures.hoverExpandDelay", value: 0.01, identifier: "settings.notch.hoverExpandDelay", page: gesturesPage, shown: 0.2 },
            { tag: "hold above", key: "settings.notch.gestures.pressHoldDuration", value: 4, identifier: "settings.notch.pressHoldDuration", page: gesturesPage, shown: 0.6 },
            { tag: "width as text", key: "notchStrokeWidth", value: "wide", identifier: "settings.general.notchStrokeWidth", page: notchPage, shown: 1.5 },
            { tag: "opacity as text", key: "notchStrokeOpacity", value: "full", identifier: "settings.general.notchStrokeOpacity", page: notchPage, shown: 100 },
        ]
    }
    function test_outOfRangeAndWrongTypeValuesShowTheirNearestEndOrDefault(data) {
        NotchSettingsFixture.storeAndRestart(data.key, data.value)
        const page = shownPage(data.page)
        compare(control(page, data.identifier, "slider").value, data.shown)
    }

    function test_unknownCasesShowTheDefault() {
        NotchSettingsFixture.storeAndRestart("settings.notch.gestures.expandInteraction", "swipe")
        const page = shownPage(gesturesPage)
        compare(findChild(page, "settings.notch.expandInteraction").selection, "hover")
        page.destroy()
        wait(0)
        NotchSettingsFixture.storeAndRestart("settings.general.notchAnimationPreset", 42)
        const animation = shownPage(animationPage)
        compare(findChild(animation, "settings.general.animationPreset").selection, "balanced")
    }

    function test_choosingOptionsStoresTheirRawValues() {
        const gestures = shownPage(gesturesPage)
        findChild(gestures, "settings.notch.mouseWheelSpeed").choose("fast")
        compare(NotchSettingsFixture.storedValue("settings.notch.gestures.mouseWheelSpeed"), "fast")
        findChild(gestures, "settings.notch.expandInteraction").choose("click")
        verify(!findChild(gestures, "settings.notch.pressHoldDuration").enabled)
        verify(!findChild(gestures, "settings.notch.hoverExpandDelay").enabled)
        const animation = shownPage(animationPage)
        const picker = findChild(animation, "settings.general.animationPreset")
        const card = findChild(picker, "card:relaxed")
        mouseClick(card, card.width / 2, 10)
        compare(NotchSettingsFixture.storedValue("settings.general.notchAnimationPreset"), "relaxed")
        NotchSettingsFixture.model.notchAnimationPreset = "fast"
        tryCompare(picker, "selection", "fast")
    }

    function test_glassTintRowOnlyForTintedStyles() {
        const page = shownPage(notchPage)
        verify(!findChild(page, "settings.notch.glassTint").visible)
        findChild(page, "settings.general.notchBackground").choose("semi")
        compare(NotchSettingsFixture.storedValue("settings.notch.backgroundStyle"), "semi")
        verify(findChild(page, "settings.notch.glassTint").visible)
        findChild(page, "settings.general.notchBackground").choose("glassDark")
        verify(!findChild(page, "settings.notch.glassTint").visible)
    }

    function test_linkRowsOpenTheirSubPages() {
        const page = shownPage(notchPage)
        const spy = createTemporaryObject(spyComponent, testCase, { target: page, signalName: "opened" })
        findChild(page, "settings.notch.gestures").opened("gestures")
        compare(spy.signalArguments[0][0], "gestures")
    }

    function test_prioritiesListInTheNotchsOrder() {
        const page = shownPage(prioritiesPage)
        compare(page.rows.map(row => row.key), ["screenRecording", "fileConverterActive", "meeting", "calendar", "timer",
            "codingAgent", "nowPlaying", "airDropTransferActive", "trayActive", "download", "hotspot", "focus"])
        compare(findChild(findChild(page, "settings.notch.priority.timer"), "defaultCaption").text, "Default 7")
    }

    function test_steppingAPriorityStoresTheOverrideAndResortsTheRows() {
        const page = shownPage(prioritiesPage)
        const row = findChild(page, "settings.notch.priority.codingAgent")
        const stepper = findChild(row, "stepper")
        stepper.increase()
        stepper.valueModified()
        compare(NotchSettingsFixture.storedValue("settings.notch.priorityOverrides"), { "codingAgent": 8 })
        compare(page.rankOf("codingAgent"), 4)
        compare(findChild(row, "defaultCaption").text, "Default 7")
        stepper.decrease()
        stepper.valueModified()
        compare(NotchSettingsFixture.storedValue("settings.notch.priorityOverrides"), {})
        compare(page.rankOf("codingAgent"), 5)
    }

    function test_prioritiesStayWithinTheirRange() {
        const page = shownPage(prioritiesPage)
        NotchSettingsFixture.model.setPriority("focus", 40)
        compare(findChild(findChild(page, "settings.notch.priority.focus"), "stepper").value, 20)
        compare(page.rankOf("focus"), 0)
    }

    function test_specificRuleShowsTheDisplaysAndTheWarning() {
        NotchSettingsFixture.setScreens([{ uuid: "AAAA-1", name: "Left", x: 0, isPrimary: true },
                                         { uuid: "BBBB-2", name: "Right", x: 1920 }])
        const page = shownPage(displayPage)
        verify(!findChild(page, "specificDisplayPicker").visible)
        NotchSettingsFixture.model.displayLocation = "specific"
        tryVerify(() => findChild(page, "specificDisplayPicker").visible)
        compare(NotchSettingsFixture.storedValue("settings.general.display.preferred.uuid"), "AAAA-1")
        const right = findChild(page, "settings.general.display.specific.BBBB-2")
        right.clicked()
        compare(NotchSettingsFixture.storedValue("settings.general.display.preferred.uuid"), "BBBB-2")
        compare(NotchSettingsFixture.storedValue("settings.general.display.preferred.name"), "Right")
        verify(right.isSelected)
        verify(!findChild(page, "displayUnavailableWarning").visible)

        NotchSettingsFixture.setScreens([{ uuid: "AAAA-1", name: "Left", x: 0, isPrimary: true }])
        tryVerify(() => findChild(page, "displayUnavailableWarning").visible)
        const placeholder = findChild(page, "settings.general.display.specific.BBBB-2")
        verify(!placeholder.enabled)
        verify(placeholder.isSelected)
        compare(findChild(page, "warningText").text, "The chosen display is not connected. The notch is shown on the main display until it returns.")
        NotchSettingsFixture.model.isDisplayAutoSwitchEnabled = false
        tryCompare(findChild(page, "warningText"), "text", "The chosen display is not connected. The notch is hidden until it returns.")

        NotchSettingsFixture.setScreens([{ uuid: "AAAA-1", name: "Left", x: 0, isPrimary: true },
                                         { uuid: "BBBB-2", name: "Renamed", x: 1920 }])
        tryVerify(() => !findChild(page, "displayUnavailableWarning").visible)
        compare(NotchSettingsFixture.storedValue("settings.general.display.preferred.name"), "Renamed")
    }

    function test_displayIdsInAnotherCaseNameTheSameDisplay() {
        NotchSettingsFixture.setScreens([{ uuid: "ABCD-EF01", name: "Studio", x: 0, isPrimary: true }])
        NotchSettingsFixture.storeAndRestart("displayLocation", "specific")
        NotchSettingsFixture.storeAndRestart("settings.general.display.preferred.uuid", "abcd-ef01")
        const page = shownPage(displayPage)
        verify(!findChild(page, "displayUnavailableWarning").visible)
        const picker = findChild(page, "specificDisplayPicker")
        compare(picker.options.length, 1)
        verify(findChild(page, "settings.general.display.specific.ABCD-EF01").isSelected)
    }

    function test_noStoredDisplaySelectsNoCard() {
        NotchSettingsFixture.storeAndRestart("displayLocation", "specific")
        const page = shownPage(displayPage)
        NotchSettingsFixture.setScreens([{ uuid: "AAAA-1", name: "Left", x: 0, isPrimary: true }])
        tryVerify(() => findChild(page, "settings.general.display.specific.AAAA-1"))
        verify(!findChild(page, "settings.general.display.specific.AAAA-1").isSelected)
        compare(findChild(page, "selectedDisplayName").text, "Left")
        verify(!findChild(page, "displayUnavailableWarning").visible)
    }

    function test_controlsAreNamedForAssistiveTechnology() {
        const page = shownPage(gesturesPage)
        const row = findChild(page, "settings.notch.swipeDismiss")
        compare(row.Accessible.name, "Swipe to Dismiss")
        compare(row.Accessible.role, Accessible.CheckBox)
        compare(findChild(page, "settings.notch.hoverExpandDelay").Accessible.role, Accessible.Slider)
    }

    Component { id: spyComponent; SignalSpy { } }
}
