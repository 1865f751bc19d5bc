import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Larkspire.Features.HomePage
import Larkspire.Features.Inbox
import LarkspireTest

TestCase {
    id: testCase
    name: "InboxView"
    when: windowShown
    visible: true
    width: 460
    height: 220

    Component {
        id: pagerComponent
        HomePageNotchView {
            width: 440
            height: 190
            model: InboxViewsFixture.pager
        }
    }
    Component {
        id: inboxPage
        InboxView {
            width: 440
            height: 190
            model: InboxViewsFixture.model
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
    function showPage() {
        const page = createTemporaryObject(inboxPage, testCase)
        verify(page)
        waitForRendering(page)
        return page
    }
    function noteTitle(page, name) {
        return findChild(findChild(page, name), "inboxNoteTitle").text
    }

    function test_eachStateShowsItsNote_data() {
        return [
            { tag: "Inbox Smart off", enabled: false, access: true, note: "inboxDisconnected",
              text: "Turn on Inbox Smart in Smart settings to rank replies locally." },
            { tag: "no Mail data", enabled: true, access: false, note: "inboxDisconnected",
              text: "Apple Mail's data is not on this computer, so Inbox has nothing to rank." },
            { tag: "nothing to answer", enabled: true, access: true, note: "inboxCaughtUp",
              text: "You're all caught up" },
        ]
    }
    function test_eachStateShowsItsNote(data) {
        InboxViewsFixture.reset(data.enabled, data.access, true)
        const page = showPage()
        verify(findChild(page, data.note).visible)
        compare(noteTitle(page, data.note), data.text)
        verify(!findChild(page, "inboxReplies").visible)
        if (data.note === "inboxCaughtUp")
            compare(findChild(findChild(page, data.note), "inboxNoteDetail").text, "Nothing looks like it needs a reply")
    }

    function test_aRowShowsItsMessageAsWrittenAndNoSubjectWhenEmpty() {
        InboxViewsFixture.reset(true, true, true)
        InboxViewsFixture.receive("a", "Ann <b>Lee</b>", "")
        const page = showPage()
        verify(findChild(page, "inboxReplies").visible)
        const row = findChild(page, "inboxRow:<a@example.com>")
        verify(row)
        compare(findChild(row, "inboxSender").text, "Ann <b>Lee</b>")
        compare(findChild(row, "inboxSender").textFormat, Text.PlainText)
        compare(findChild(row, "inboxSubject").text, "No subject")
        compare(findChild(row, "inboxUnreadDot").color, Qt.color("#0A84FF"))
        verify(findChild(row, "inboxReceived").text.length > 0)
        verify(findChild(row, "inboxAskSmart").visible)
    }

    function test_askingSmartShowsProgressThenTheTypeOrARetry() {
        InboxViewsFixture.reset(true, true, true)
        InboxViewsFixture.receive("a", "Ann", "Can you review?")
        const page = showPage()
        const row = findChild(page, "inboxRow:<a@example.com>")
        mouseClick(findChild(row, "inboxAskSmart"))
        compare(InboxViewsFixture.questionCount, 1)
        verify(findChild(row, "inboxAsking").visible)
        verify(!findChild(row, "inboxAskSmart").visible)

        InboxViewsFixture.answer(0, "")
        const failure = findChild(row, "inboxFailure")
        tryVerify(() => failure.visible)
        compare(failure.text, "Smart could not read this message. Try again.")
        const retry = findChild(row, "inboxRetrySmart")
        verify(retry.visible)
        compare(retry.label, "Try Smart again for Ann")
        mouseClick(retry)
        compare(InboxViewsFixture.questionCount, 2)

        InboxViewsFixture.answer(1, "review request")
        const type = findChild(row, "inboxSemanticType")
        tryVerify(() => type.visible)
        compare(type.text, "review request")
        verify(!failure.visible)
        verify(!findChild(row, "inboxAsking").visible)
        verify(!retry.visible)
        verify(!findChild(row, "inboxAskSmart").visible)
    }

    function test_aSecretKeepsTheMessageHereBehindTheLock() {
        InboxViewsFixture.reset(true, true, true)
        InboxViewsFixture.receive("a", "Ann", "key AKIAIOSFODNN7EXAMPLE")
        const page = showPage()
        const row = findChild(page, "inboxRow:<a@example.com>")
        mouseClick(findChild(row, "inboxAskSmart"))
        compare(InboxViewsFixture.questionCount, 0)
        const lock = findChild(row, "inboxKeptLocal")
        tryVerify(() => lock.visible)
        compare(lock.Accessible.name, "Kept on this computer by Secret Guard")
        compare(findChild(row, "inboxFailure").text, "Looks like it contains a secret, so it stayed on this computer.")
        verify(!findChild(row, "inboxRetrySmart").visible)
        verify(!findChild(row, "inboxAskSmart").visible)
    }

    function test_withoutSmartNoRowOffersAQuestion() {
        InboxViewsFixture.reset(true, true, false)
        InboxViewsFixture.receive("a", "Ann", "Can you review?")
        const page = showPage()
        verify(!findChild(findChild(page, "inboxRow:<a@example.com>"), "inboxAskSmart").visible)
    }

    function test_theSmartButtonFollowsWhetherSmartMayBeAskedWhileThePageStaysOpen() {
        InboxViewsFixture.reset(true, true, true)
        InboxViewsFixture.receive("a", "Ann", "Can you review?")
        const page = showPage()
        const ask = () => findChild(findChild(page, "inboxRow:<a@example.com>"), "inboxAskSmart")
        verify(ask().visible)
        // What the shell does when a Smart switch changes: the page stays, the model looks again.
        InboxViewsFixture.setSmartAllowed(false)
        InboxViewsFixture.model.recompute()
        tryVerify(() => !ask().visible)
        InboxViewsFixture.setSmartAllowed(true)
        InboxViewsFixture.model.recompute()
        tryVerify(() => ask().visible)
    }

    // The menu's entries while it is open, in the window's overlay beside its content.
    function menuEntry(page, name) {
        return findChild(testCase.parent.parent ?? testCase.parent, name)
    }
    function test_theOptionsMenuClearsAndOpensTheFinePrint() {
        InboxViewsFixture.reset(true, true, true)
        InboxViewsFixture.receive("a", "Ann", "Can you review?")
        const page = showPage()
        const menu = findChild(page, "inboxOptions")
        mouseClick(menu)
        tryVerify(() => menuEntry(page, "inboxClear") !== null && menuEntry(page, "inboxClear").visible)
        // The notch's own dark menu, its source picker under the title.
        const background = menuEntry(page, "panelMenuBackground")
        verify(background && background.visible)
        verify(Qt.colorEqual(background.color, "#2C2C2E"))
        compare(menuEntry(page, "panelMenuTitle").text, "Source")
        const source = menuEntry(page, "inboxSource:appleMail")
        compare(source.text, "Apple Mail")
        verify(Qt.colorEqual(source.contentItem.color, "white"))
        verify(source.checked)
        verify(menuEntry(page, "inboxRefresh"))
        mouseClick(menuEntry(page, "inboxClear"))
        tryVerify(() => findChild(page, "inboxCaughtUp").visible)

        mouseClick(menu)
        tryVerify(() => menuEntry(page, "inboxHowItWorks") !== null && menuEntry(page, "inboxHowItWorks").visible)
        mouseClick(menuEntry(page, "inboxHowItWorks"))
        tryVerify(() => page.showsFinePrint)
        tryVerify(() => findChild(page, "finePrintOverlay").visible)
        mouseClick(findChild(page, "finePrintClose"))
        tryVerify(() => !page.showsFinePrint)
    }

    function test_becomingTheShownPageRanksAgain() {
        InboxViewsFixture.reset(true, false, true)
        const page = showPage()
        verify(findChild(page, "inboxDisconnected").visible)
        page.isActive = false
        InboxViewsFixture.setAccess(true)
        verify(findChild(page, "inboxDisconnected").visible, "paging away ranks nothing")
        page.isActive = true
        verify(findChild(page, "inboxCaughtUp").visible)
    }

    // The pager's pages at rest, on `page`.
    function settleOn(pager, page) {
        tryVerify(() => pager.currentPage === page && !pager.pageList.moving
            && pager.pageList.contentX === pager.pageList.currentItem.x, 5000, "at rest on " + page)
    }

    function test_pagingToTheInboxRanksOnceAndASwipeThatTurnsBackRanksNothing() {
        InboxViewsFixture.reset(true, true, true)
        const pager = createTemporaryObject(pagerComponent, testCase)
        verify(pager)
        settleOn(pager, "mediaPlayer")
        compare(InboxViewsFixture.rankings, 0, "not shown yet")

        // A swipe that brings most of the inbox in, then turns back.
        mousePress(pager, 400, 100)
        for (let x = 380; x >= 60; x -= 40)
            mouseMove(pager, x, 100, 5, Qt.LeftButton)
        for (let x = 100; x <= 420; x += 40)
            mouseMove(pager, x, 100, 5, Qt.LeftButton)
        mouseRelease(pager, 420, 100, Qt.LeftButton, Qt.NoModifier, 5)
        settleOn(pager, "mediaPlayer")
        compare(InboxViewsFixture.rankings, 0, "swiped past, never shown")

        pager.turnPage(true)
        settleOn(pager, "inbox")
        compare(InboxViewsFixture.rankings, 1, "paged to: ranked once")
        pager.turnPage(true)
        settleOn(pager, "weather")
        compare(InboxViewsFixture.rankings, 1, "paging away ranks nothing")
        pager.turnPage(false)
        settleOn(pager, "inbox")
        compare(InboxViewsFixture.rankings, 2, "paged back to: ranked once more")
    }

    function test_homePagesOpenedOnTheInboxRankItOnce() {
        InboxViewsFixture.reset(true, true, true)
        const pager = createTemporaryObject(pagerComponent, testCase, { initialPage: "inbox" })
        verify(pager)
        settleOn(pager, "inbox")
        waitForRendering(pager)
        compare(InboxViewsFixture.rankings, 1)
    }
}
