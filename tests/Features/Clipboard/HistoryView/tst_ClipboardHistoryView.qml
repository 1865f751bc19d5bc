import QtQuick
import QtTest
import Larkspire.Features.Clipboard
import LarkspireTest

TestCase {
    id: testCase
    name: "ClipboardHistoryView"
    when: windowShown
    visible: true
    width: 600
    height: 400

    Component {
        id: panelView
        ClipboardHistoryView {
            width: 540
            height: 368
            model: ClipboardHistoryFixture.panel
        }
    }

    Component {
        id: unsizedPanelView
        ClipboardHistoryView {
            model: ClipboardHistoryFixture.panel
        }
    }

    function findChild(item, name) {
        if (item.objectName === name)
            return item
        const children = item.contentItem && item.contentItem !== item
            ? [item.contentItem].concat(Array.from(item.children)) : item.children
        for (let i = 0; i < children.length; ++i) {
            const found = findChild(children[i], name)
            if (found)
                return found
        }
        return null
    }
    function findAll(item, name, found) {
        if (item.objectName === name && item.visible)
            found.push(item)
        const children = item.contentItem && item.contentItem !== item
            ? [item.contentItem].concat(Array.from(item.children)) : item.children
        for (let i = 0; i < children.length; ++i)
            findAll(children[i], name, found)
        return found
    }
    function show(fixture, isHistoryEnabled, canPaste) {
        ClipboardHistoryFixture.open(fixture, isHistoryEnabled, canPaste)
        const view = createTemporaryObject(panelView, testCase)
        verify(view)
        waitForRendering(view)
        return view
    }
    function row(view, index) {
        const list = findChild(view, "clipboardHistoryList")
        list.positionViewAtIndex(index, ListView.Contain)
        return list.itemAtIndex(index)
    }
    function emptyTitle(view) {
        return findChild(findChild(view, "clipboardHistoryEmptyState"), "clipboardHistoryEmptyTitle").text
    }

    function test_historyOffShowsItsMessageWithTheSettingsButton() {
        const view = show("mixed", false, true)
        compare(view.content, "off")
        compare(emptyTitle(view), "Clipboard history is off")
        const button = findChild(view, "clipboardHistoryOpenSettings")
        verify(button.visible)
        mouseClick(button)
        compare(ClipboardHistoryFixture.settingsOpened, 1)
        verify(findChild(view, "clipboardHistorySearchBar").visible)
        verify(findChild(view, "clipboardHistoryFooter").visible)
    }

    function test_whatThePanelSaysWhenNothingIsListed_data() {
        return [
            { tag: "no history", fixture: "empty", filter: "pinned", query: "x", title: "Nothing copied yet" },
            { tag: "no pins", fixture: "mixed", filter: "pinned", query: "", title: "No pinned items" },
            { tag: "pinned with a space", fixture: "mixed", filter: "pinned", query: " ", title: "No matches" },
            { tag: "no match", fixture: "mixed", filter: "all", query: "zzz", title: "No matches" }
        ]
    }
    function test_whatThePanelSaysWhenNothingIsListed(data) {
        const view = show(data.fixture, true, true)
        ClipboardHistoryFixture.panel.chooseFilter(data.filter)
        ClipboardHistoryFixture.setQuery(data.query)
        compare(emptyTitle(view), data.title)
        verify(!findChild(view, "clipboardHistoryOpenSettings").visible)
        compare(findChild(view, "clipboardHistoryCount").text, "0")
    }

    function test_theCountAndTheChipsFollowTheFilter() {
        const view = show("mixed", true, true)
        compare(findChild(view, "clipboardHistoryCount").text, "6")
        mouseClick(findChild(view, "clipboardHistoryFilter.images"))
        compare(ClipboardHistoryFixture.panel.filter, "images")
        compare(findChild(view, "clipboardHistoryCount").text, "2")
        verify(findChild(view, "clipboardHistoryFilter.images").Accessible.selected)
    }

    function test_rowsShowTitlesSwatchesAndThumbnails() {
        const view = show("mixed", true, true)
        // Newest first: the lines, the colour, the link, the file, the undecodable image, the red image.
        compare(row(view, 0).shownTitle, "first line \u23CE indented second")
        compare(row(view, 0).subtitle, "Kate \u00B7 " + row(view, 0).relativeDate)
        verify(row(view, 0).relativeDate !== "")
        compare(findChild(row(view, 1), "clipboardHistoryThumbnail").shows, "swatch")
        verify(Qt.colorEqual(findChild(row(view, 1), "clipboardHistorySwatch").color, "#ff8800"))
        compare(findChild(row(view, 2), "clipboardHistoryThumbnail").symbolName, "link")
        compare(row(view, 3).shownTitle, "Report.pdf")
        compare(findChild(row(view, 4), "clipboardHistoryThumbnail").shows, "symbol")
        compare(findChild(row(view, 4), "clipboardHistoryThumbnail").symbolName, "photo")
        compare(row(view, 4).shownTitle, "Image")
        verify(row(view, 4).subtitle.startsWith("Preview only \u00B7 "))
        compare(findChild(row(view, 5), "clipboardHistoryThumbnail").shows, "image")
    }

    function test_hoverShowsTheButtonsAndAClickCopies() {
        const view = show("mixed", true, true)
        const file = row(view, 3)
        verify(!findChild(file, "clipboardHistoryPinButton").visible)
        verify(!findChild(file, "clipboardHistoryDeleteButton").visible)
        mouseMove(file, 100, 20)
        tryVerify(() => findChild(file, "clipboardHistoryDeleteButton").visible)
        verify(findChild(file, "clipboardHistoryPinButton").visible)
        // The buttons fade in and out rather than pop.
        const fileDelete = findChild(file, "clipboardHistoryDeleteButton")
        verify(fileDelete.opacity < 1, "the delete button fades in")
        tryVerify(() => fileDelete.opacity === 1)
        const link = row(view, 2)
        mouseMove(link, 100, 20)
        verify(fileDelete.visible && !fileDelete.shown, "the delete button fades out")
        tryVerify(() => !findChild(file, "clipboardHistoryDeleteButton").visible)
        compare(view.hovered, link.fingerprint)
        mouseClick(link, 100, 20)
        compare(ClipboardHistoryFixture.copies, 1)
        compare(ClipboardHistoryFixture.lastCopied, "https://example.org/page")
        compare(ClipboardHistoryFixture.panel.selection, link.fingerprint)
        // Selected without the pointer: the pin button, not the delete button.
        mouseMove(view, 5, 5)
        tryVerify(() => !findChild(link, "clipboardHistoryDeleteButton").visible)
        verify(findChild(link, "clipboardHistoryPinButton").visible)
    }

    function test_theFooterTellsWhetherReturnPastes_data() {
        return [
            { tag: "paste", canPaste: true, pasteShown: true, copyKey: "Ctrl\u21A9" },
            { tag: "copy only", canPaste: false, pasteShown: false, copyKey: "\u21A9" }
        ]
    }
    function test_theFooterTellsWhetherReturnPastes(data) {
        const view = show("mixed", true, data.canPaste)
        compare(findChild(view, "clipboardHistoryHint.paste").visible, data.pasteShown)
        compare(findChild(view, "clipboardHistoryHint.copy").keyCap, data.copyKey)
    }

    function test_theQueryShowsItsEndAndTheListFollowsTheSelection() {
        const view = show("many", true, true)
        const list = findChild(view, "clipboardHistoryList")
        compare(list.contentY, 0)
        ClipboardHistoryFixture.moveSelection(50)
        tryVerify(() => list.contentY > 0)
        waitForRendering(list)
        const query = findChild(view, "clipboardHistoryQuery")
        compare(query.text, "Search clipboard history")
        ClipboardHistoryFixture.setQuery("entry 42")
        compare(query.text, "entry 42")
        compare(query.elide, Text.ElideLeft)
        compare(findChild(view, "clipboardHistoryCount").text, "1")
    }

    function test_theRowButtonsNameThemselvesInATooltip() {
        const view = show("mixed", true, true)
        const file = row(view, 3)
        mouseMove(file, 100, 20)
        const remove = findChild(file, "clipboardHistoryDeleteButton")
        tryVerify(() => remove.visible)
        verify(!remove.toolTip.visible, "no tooltip while the pointer is elsewhere on the row")
        mouseMove(remove, remove.width / 2, remove.height / 2)
        tryVerify(() => remove.toolTip.visible)
        verify(remove.toolTip.text.length > 0)
        compare(remove.toolTip.text, remove.help)
        verify(remove.visible, "the row keeps its buttons while the pointer is on one")
        const pin = findChild(file, "clipboardHistoryPinButton")
        mouseMove(pin, pin.width / 2, pin.height / 2)
        tryVerify(() => !remove.toolTip.visible && pin.toolTip.visible)
        compare(pin.toolTip.text, pin.help)
        mouseMove(view, 5, 5)
        tryVerify(() => !pin.toolTip.visible)
    }

    // A pin reorders the list with motion: the row slides to its new place.
    function test_aPinnedRowSlidesToItsNewPlace() {
        const view = show("mixed", true, true)
        const entry = row(view, 3)
        const fingerprint = entry.fingerprint
        mouseMove(entry, 100, 20)
        const pin = findChild(entry, "clipboardHistoryPinButton")
        tryVerify(() => pin.visible && pin.opacity === 1)
        mouseClick(pin)
        compare(entry.fingerprint, fingerprint, "the row is moved, not made anew")
        verify(entry.index !== 3, "the pin moves the row")
        const place = entry.index * (entry.height + 2)
        verify(entry.y !== place, "the row does not jump to its place")
        tryVerify(() => entry.y === place)
    }

    // Made before its window sizes it, the search bar has less than no room: the query then takes
    // none, and the panel lays out (a query narrower than nothing shrank the bar's row, which
    // shrank the query again, and the layout never came to rest); sized, the query shows.
    function test_aPanelWithoutRoomYetLaysOutOnceItIsSized() {
        ClipboardHistoryFixture.open("mixed", true, true)
        const view = createTemporaryObject(unsizedPanelView, testCase, { width: 0, height: 0 })
        verify(view)
        const query = findChild(view, "clipboardHistoryQuery")
        waitForRendering(testCase)
        verify(query.width >= 0, "the query is " + query.width + " wide")
        view.width = 540
        view.height = 368
        waitForRendering(view)
        verify(query.width > 100, "the query is " + query.width + " wide")
        compare(query.text, "Search clipboard history")
    }
}
