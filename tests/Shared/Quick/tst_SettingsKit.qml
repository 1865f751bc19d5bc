import QtQuick
import QtTest
import QtQuick.Layouts
import Larkspire.UIKit
import LarkspireTest

TestCase {
    id: testCase
    name: "SettingsKit"
    when: windowShown
    visible: true
    width: 600
    height: 500

    Component { id: toggleComponent; SettingsToggleRow { width: 400; title: "settings.search.prompt"; description: "d"; systemImage: "gearshape" } }
    Component { id: sliderComponent; SettingsSliderRow { width: 400; title: "t"; from: 1; to: 5; step: 1 } }
    Component { id: sidebarComponent; SettingsSidebarRow { width: 200 } }
    Component { id: badgeComponent; SettingsIconBadge { systemImage: "gearshape.2.fill"; tint: "red" } }
    Component {
        id: urlComponent
        SettingsUrlRowView {
            id: urlRow
            property int requests: 0
            property var openedAddresses: []
            property bool isReachable: true
            width: 400
            title: "t"
            requestInternetAccess: function () { urlRow.requests += 1; return urlRow.isReachable }
            openUrl: function (address) { urlRow.openedAddresses = urlRow.openedAddresses.concat([address]) }
        }
    }
    Component {
        id: menuComponent
        SettingsMenuRow {
            width: 400
            title: "t"
            description: "d"
            options: ["click", "pressAndHold", "hover"]
            optionTitle: function (option) { return "settings.notch.gestures.expand." + option }
            selection: "hover"
        }
    }
    Component {
        id: searchComponent
        SettingsSearchableListView {
            width: 400
            items: ["system", "english", "french"]
            title: function (item) { return item }
            selection: "english"
        }
    }
    Component {
        id: orderComponent
        SettingsOrderListView {
            width: 400
            rowHeight: 40
            items: ["a", "b", "c", "d", "e"]
            disabledItems: ["z"]
        }
    }
    Component { id: cardComponent; SettingsCard { width: 400; Rectangle { objectName: "firstRow"; implicitHeight: 20; implicitWidth: 20 } } }
    Component { id: navigationComponent; SettingsNavigationRowView { width: 400; title: "t"; value: "gestures"; systemImage: "list.bullet" } }
    Component { id: choiceComponent; SettingsChoiceRow { width: 400; title: "t"; description: "d"; statusText: "s"; chooseButtonTitle: "Choose" } }
    Component { id: emptyStateComponent; SettingsSearchEmptyState { width: 400; height: 200 } }

    function findChild(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findChild(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    function cleanup() {
        SettingsText.localeName = ""
        TestMotion.setReduceMotion(false)
    }

    function test_toggleRowReportsTheSwitchAndKeepsShowingItsValue() {
        const row = createTemporaryObject(toggleComponent, testCase, { isOn: false })
        const spy = createTemporaryObject(signalSpyComponent, testCase, { target: row, signalName: "edited" })
        const toggle = findChild(row, "switch")
        mouseClick(toggle)
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], true)
        compare(toggle.checked, false)
        row.isOn = true
        compare(toggle.checked, true)
        compare(row.Accessible.role, Accessible.CheckBox)
    }

    function test_badgeShowsOnlyWhenAskedForAndNamed_data() {
        return [
            { tag: "badge off", iconBadge: false, systemImage: "gearshape", imageName: "", shown: false },
            { tag: "no names", iconBadge: true, systemImage: "", imageName: "", shown: false },
            { tag: "symbol", iconBadge: true, systemImage: "gearshape", imageName: "", shown: true },
            { tag: "both", iconBadge: true, systemImage: "gearshape", imageName: "airdrop.white", shown: true },
        ]
    }
    function test_badgeShowsOnlyWhenAskedForAndNamed(data) {
        const row = createTemporaryObject(toggleComponent, testCase,
            { iconBadge: data.iconBadge, systemImage: data.systemImage, imageName: data.imageName })
        compare(row.showsBadge, data.shown)
        if (data.shown)
            verify(findChild(row, "badgeSymbol").visible)
    }

    function test_missingTranslationShowsTheEnglishText() {
        const row = createTemporaryObject(toggleComponent, testCase)
        compare(findChild(row, "rowTitle").text, "Search")
        SettingsText.localeName = "de_DE"
        compare(findChild(row, "rowTitle").text, "Search")
        compare(row.Accessible.name, "Search")
    }

    function test_percentSignInATitleStaysVerbatim() {
        const row = createTemporaryObject(toggleComponent, testCase, { title: "Save 50% %1 %@" })
        compare(findChild(row, "rowTitle").text, "Save 50% %1 %@")
        const sidebar = createTemporaryObject(sidebarComponent, testCase, { title: "100% %@" })
        compare(findChild(sidebar, "rowTitle").text, "100% %@")
    }

    function test_sliderShowsTheNearestEndOfItsRange_data() {
        return [
            { tag: "inside", value: 3, shown: 3, text: "3" },
            { tag: "above", value: 9, shown: 5, text: "5" },
            { tag: "below", value: -2, shown: 1, text: "1" },
            { tag: "not a number", value: NaN, shown: 1, text: "1" },
        ]
    }
    function test_sliderShowsTheNearestEndOfItsRange(data) {
        const row = createTemporaryObject(sliderComponent, testCase, { value: data.value })
        compare(findChild(row, "slider").value, data.shown)
        compare(findChild(row, "levelNumber").text, data.text)
    }

    function test_sliderValueUsesTheLocaleAndSuffix() {
        const row = createTemporaryObject(sliderComponent, testCase, { from: 0, to: 1, step: 0.01, fractionLength: 2, value: 0.5, suffix: "s" })
        compare(findChild(row, "levelNumber").text, (0.5).toLocaleString(Qt.locale(), "f", 2))
        compare(findChild(row, "levelSuffix").text, "s")
    }

    function test_sliderDragReportsSteps() {
        const row = createTemporaryObject(sliderComponent, testCase, { value: 3 })
        const spy = createTemporaryObject(signalSpyComponent, testCase, { target: row, signalName: "edited" })
        const slider = findChild(row, "slider")
        mouseDrag(slider, slider.width / 2, slider.height / 2, slider.width, 0)
        verify(spy.count > 0)
        compare(spy.signalArguments[spy.count - 1][0], 5)
    }

    function test_sidebarRowDotAndOutline() {
        const row = createTemporaryObject(sidebarComponent, testCase, { title: "General", systemImage: "gearshape", showBadge: true, stroke: true, badgeCornerRadius: 4 })
        verify(findChild(row, "attentionDot").visible)
        verify(findChild(row, "badgeOutline").visible)
        compare(findChild(row, "badgeTile").radius, 4)
        row.showBadge = false
        verify(!findChild(row, "attentionDot").visible)
    }

    function test_symbolEffectFollowsTheName_data() {
        return [
            { tag: "gear", name: "gearshape.2.fill", effect: "rotate" },
            { tag: "arrow", name: "arrow.clockwise.circle.fill", effect: "rotate" },
            { tag: "speaker", name: "speaker.wave.2.fill", effect: "wiggle" },
            { tag: "hand", name: "hand.raised.fill", effect: "wiggle" },
            { tag: "other", name: "paintbrush.pointed.fill", effect: "bounce" },
        ]
    }
    function test_symbolEffectFollowsTheName(data) {
        const badge = createTemporaryObject(badgeComponent, testCase, { systemImage: data.name })
        compare(badge.symbolEffect, data.effect)
    }

    function test_badgeLiftsWithItsRowUnlessMotionIsReduced() {
        const badge = createTemporaryObject(badgeComponent, testCase)
        badge.rowHovered = true
        verify(badge.isLifted)
        compare(badge.hoverCount, 1)
        badge.rowHovered = false
        tryCompare(badge, "scale", 1)
        TestMotion.setReduceMotion(true)
        badge.rowHovered = true
        verify(!badge.isLifted)
        compare(badge.scale, 1)
        compare(badge.hoverCount, 1)
    }

    function test_clearTintDrawsNoTile() {
        const badge = createTemporaryObject(badgeComponent, testCase, { tint: "transparent" })
        verify(!findChild(badge, "badgeTile").visible)
        verify(findChild(badge, "badgeSymbol").visible)
    }

    function test_aGradientEndsInItsLastColour_data() {
        return [
            { tag: "two colours", colours: ["#FFCC00", "#FF9500"], middle: "#FF9500" },
            { tag: "three colours", colours: ["orange", "gold", "orange"], middle: "gold" },
        ]
    }
    function test_aGradientEndsInItsLastColour(data) {
        const badge = createTemporaryObject(badgeComponent, testCase, { systemImage: "", gradientColors: data.colours })
        const stops = findChild(badge, "badgeTile").gradient.stops
        compare(stops[0].color, Qt.color(data.colours[0]))
        compare(stops[1].color, Qt.color(data.middle))
        compare(stops[2].color, Qt.color(data.colours[data.colours.length - 1]))
        // Below the gloss, the trailing edge is the last colour, not grey.
        waitForRendering(badge)
        const pixel = grabImage(badge).pixel(badge.width - 4, badge.height * 0.75)
        const last = Qt.color(data.colours[data.colours.length - 1])
        fuzzyCompare(pixel.r, last.r, 0.1)
        fuzzyCompare(pixel.g, last.g, 0.1)
        fuzzyCompare(pixel.b, last.b, 0.1)
    }

    function test_templateImageTiltsWhenLifted() {
        const badge = createTemporaryObject(badgeComponent, testCase, { systemImage: "", imageName: "airdrop.white", iconSize: 14 })
        const image = findChild(badge, "badgeTemplateImage")
        verify(image.visible)
        compare(image.width, 18)
        badge.rowHovered = true
        tryCompare(image, "rotation", -8)
    }

    function test_urlRowOpensOnlyWellFormedAddressesItMayReach_data() {
        return [
            { tag: "reachable", url: "https://example.org/help", reachable: true, requests: 1, opened: 1 },
            { tag: "offline", url: "https://example.org/help", reachable: false, requests: 1, opened: 0 },
            { tag: "empty", url: "", reachable: true, requests: 0, opened: 0 },
            { tag: "malformed", url: "https://exa mple.org", reachable: true, requests: 0, opened: 0 },
            { tag: "no scheme", url: "example.org", reachable: true, requests: 0, opened: 0 },
        ]
    }
    function test_urlRowOpensOnlyWellFormedAddressesItMayReach(data) {
        const row = createTemporaryObject(urlComponent, testCase, { url: data.url, isReachable: data.reachable })
        mouseClick(findChild(row, "rowButton"))
        compare(row.requests, data.requests)
        compare(row.openedAddresses.length, data.opened)
    }

    function test_rowPositionsDrawDividersAboveMiddleAndLastRows_data() {
        return [
            { tag: "first", position: "first", divider: false },
            { tag: "middle", position: "middle", divider: true },
            { tag: "last", position: "last", divider: true },
            { tag: "single", position: "single", divider: false },
        ]
    }
    function test_rowPositionsDrawDividersAboveMiddleAndLastRows(data) {
        const row = createTemporaryObject(navigationComponent, testCase, { position: data.position })
        compare(findChild(row, "rowDivider").visible, data.divider)
        const button = findChild(row, "rowButton")
        compare(button.topRadius > 0, data.position === "first" || data.position === "single")
        compare(button.bottomRadius > 0, data.position === "last" || data.position === "single")
    }

    function test_navigationRowReportsItsValue() {
        const row = createTemporaryObject(navigationComponent, testCase, { showBadge: true })
        const spy = createTemporaryObject(signalSpyComponent, testCase, { target: row, signalName: "opened" })
        verify(findChild(row, "attentionDot").visible)
        const button = findChild(row, "rowButton")
        mouseClick(button, button.width * 0.7, button.height / 2)
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], "gestures")
        compare(row.Accessible.role, Accessible.Button)
    }

    function test_menuRowChoosingReportsEvenTheCurrentOption() {
        const row = createTemporaryObject(menuComponent, testCase)
        const spy = createTemporaryObject(signalSpyComponent, testCase, { target: row, signalName: "edited" })
        compare(findChild(row, "menuButton").text, "Hover")
        row.choose("hover")
        row.choose("click")
        compare(spy.count, 2)
        compare(spy.signalArguments[1][0], "click")
        row.selection = "unknown"
        compare(findChild(row, "menuButton").text, "settings.notch.gestures.expand.unknown")
    }

    function test_menuRowShowsALongChoiceWholeInItsButton() {
        const row = createTemporaryObject(menuComponent, testCase, {
            options: ["createUniqueName"],
            optionTitle: function (option) { return "settings.fileConverter.existingFileBehavior." + option },
            selection: "createUniqueName" })
        const button = findChild(row, "menuButton")
        const label = findChild(row, "menuButtonText")
        compare(label.text, "Create a Unique Name")
        verify(button.width <= 180)
        tryVerify(() => !label.truncated && label.contentWidth <= label.width + 0.5, 1000, "the choice shows whole")
    }

    function test_searchReachesTheMatcherTrimmedAndLowerCased() {
        let queries = []
        const list = createTemporaryObject(searchComponent, testCase, {
            matchesQuery: function (item, query) { queries.push(query); return item.startsWith(query) } })
        list.searchText = "  FR "
        compare(list.filteredItems, ["french"])
        compare(queries[0], "fr")
        verify(findChild(list, "clearSearch").visible)
        list.searchText = "   "
        compare(list.filteredItems.length, 3)
        verify(findChild(list, "clearSearch").visible)
        list.searchText = "xyz"
        compare(list.filteredItems.length, 0)
        verify(findChild(list, "emptyResults").visible)
    }

    function test_clickingAResultReportsItAndTheCheckMarkShowsTheSelection() {
        const list = createTemporaryObject(searchComponent, testCase, {
            accessibilityIdentifier: function (item) { return "language." + item } })
        const spy = createTemporaryObject(signalSpyComponent, testCase, { target: list, signalName: "edited" })
        const french = findChild(list, "language.french")
        verify(french)
        verify(!findChild(french, "checkmark").visible)
        verify(findChild(findChild(list, "language.english"), "checkmark").visible)
        mouseClick(french)
        compare(spy.signalArguments[0][0], "french")
    }

    function test_theCheckMarkMovesWithAShortFade() {
        const list = createTemporaryObject(searchComponent, testCase, {
            accessibilityIdentifier: function (item) { return "language." + item } })
        const english = findChild(findChild(list, "language.english"), "checkmark")
        const french = findChild(findChild(list, "language.french"), "checkmark")
        list.selection = "french"
        verify(french.opacity < 1, "the new check mark fades in")
        verify(english.visible, "the old check mark fades out")
        tryVerify(() => french.visible && french.opacity === 1 && !english.visible)
    }

    function test_searchRowPositionsFollowTheFilteredItems() {
        const list = createTemporaryObject(searchComponent, testCase)
        compare(list.positionOf(0, 1), "single")
        compare(list.positionOf(0, 3), "first")
        compare(list.positionOf(1, 3), "middle")
        compare(list.positionOf(2, 3), "last")
    }

    function test_searchEmptyStateRepeatsTheTrimmedQuery() {
        const state = createTemporaryObject(emptyStateComponent, testCase, { query: "  wifi \n" })
        compare(findChild(state, "emptyTitle").text, "No Settings Found")
        compare(findChild(state, "emptySubtitle").text, "Try a different keyword for \"wifi\".")
    }

    function test_orderListMovesItemsBeforeTheDestination_data() {
        return [
            { tag: "third above first", offsets: [2], destination: 0, result: ["c", "a", "b", "d", "e"] },
            { tag: "first below last", offsets: [0], destination: 5, result: ["b", "c", "d", "e", "a"] },
            { tag: "two to the middle", offsets: [4, 0], destination: 2, result: ["b", "a", "e", "c", "d"] },
        ]
    }
    function test_orderListMovesItemsBeforeTheDestination(data) {
        const list = createTemporaryObject(orderComponent, testCase)
        compare(list.movedItems(data.offsets, data.destination), data.result)
    }

    function test_orderListDragHandsTheReorderedList() {
        const list = createTemporaryObject(orderComponent, testCase)
        const spy = createTemporaryObject(signalSpyComponent, testCase, { target: list, signalName: "itemsEdited" })
        const third = findChild(list, "orderRow:c")
        mouseDrag(third, 100, 20, 0, -90)
        tryCompare(spy, "count", 1)
        compare(spy.signalArguments[0][0], ["c", "a", "b", "d", "e"])
    }

    function test_orderListSwitchesKeepUnknownDisabledItems() {
        const list = createTemporaryObject(orderComponent, testCase)
        const spy = createTemporaryObject(signalSpyComponent, testCase, { target: list, signalName: "disabledItemsEdited" })
        mouseClick(findChild(findChild(list, "orderRow:b"), "orderSwitch"))
        compare(spy.signalArguments[0][0], ["z", "b"])
        list.disabledItems = ["z", "b"]
        mouseClick(findChild(findChild(list, "orderRow:b"), "orderSwitch"))
        compare(spy.signalArguments[1][0], ["z"])
        compare(list.height, 200)
    }

    function test_disabledOrderListIsHalfOpaque() {
        const list = createTemporaryObject(orderComponent, testCase, { isListEnabled: false, items: [] })
        compare(list.opacity, 0.5)
        verify(!list.enabled)
        compare(list.height, 0)
    }

    function test_cardPadsItsRowsAndShowsAnUpperCaseCaption() {
        const card = createTemporaryObject(cardComponent, testCase, { title: "settings.search.prompt" })
        const row = findChild(card, "firstRow")
        const box = findChild(card, "cardBox")
        compare(row.mapToItem(box, 0, 0).y, 6)
        compare(findChild(card, "cardCaption").text, "SEARCH")
    }

    function test_choiceRowIdentifiesItsButtons() {
        const row = createTemporaryObject(choiceComponent, testCase, { objectName: "settings.activities.lockScreen.customSound.lock", hasReset: true })
        verify(findChild(row, "settings.activities.lockScreen.customSound.lock.choose"))
        verify(findChild(row, "settings.activities.lockScreen.customSound.lock.reset").visible)
    }

    Component {
        id: choiceCardComponent
        SettingsCard {
            property alias first: firstChoice
            property alias second: secondChoice
            width: 420
            SettingsChoiceRow {
                id: firstChoice
                Layout.fillWidth: true
                title: "Lock sound"
                description: "Plays when the session locks. Pick a short sound file of your own, or keep the built-in one."
                statusText: "/home/someone/Music/Sounds/a-rather-long-file-name-for-a-lock-sound.ogg"
                chooseButtonTitle: "Change"
            }
            SettingsChoiceRow {
                id: secondChoice
                Layout.fillWidth: true
                title: "Unlock sound"
                description: "Plays when the session unlocks. Pick a short sound file of your own, or keep the built-in one."
                statusText: "Built-in"
                chooseButtonTitle: "Choose"
            }
        }
    }

    // A row whose texts wrap anew when its buttons change keeps the next row below it.
    function test_choiceRowsStackWhenTheirTextsWrapAnew() {
        const card = createTemporaryObject(choiceCardComponent, testCase)
        waitForRendering(card)
        verify(card.second.y >= card.first.y + card.first.height)
        card.first.hasReset = true
        card.first.errorText = "The file could not be read as a sound. Choose another one, or keep the built-in sound."
        waitForRendering(card)
        verify(card.second.y >= card.first.y + card.first.height, card.second.y + " < " + (card.first.y + card.first.height))
        card.first.hasReset = false
        card.first.errorText = ""
        waitForRendering(card)
        verify(card.second.y >= card.first.y + card.first.height, card.second.y + " < " + (card.first.y + card.first.height))
    }

    Component { id: signalSpyComponent; SignalSpy { } }
}
