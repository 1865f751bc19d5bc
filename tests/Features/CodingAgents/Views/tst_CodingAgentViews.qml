import QtQuick
import QtTest
import Larkspire.UIKit
import Larkspire.Features.CodingAgents
import Larkspire.Features.AIUsage
import LarkspireTest

TestCase {
    id: testCase
    name: "CodingAgentViews"
    when: windowShown
    visible: true
    width: 600
    height: 420

    Component {
        id: compactView
        CodingAgentNotchView { width: 280; height: 32; model: CodingAgentsViewsFixture.agents }
    }
    Component {
        id: expandedView
        CodingAgentExpandedNotchView { width: 490; height: 160; model: CodingAgentsViewsFixture.agents }
    }
    Component {
        id: settingsPage
        CodingAgentsSettingsView { width: 560; height: 400; mediaSettings: CodingAgentsViewsFixture.media }
    }
    Component {
        id: usagePage
        AIUsageView { width: 540; height: 150; model: CodingAgentsViewsFixture.usage }
    }

    function init() {
        CodingAgentsViewsFixture.showSessions(0, false, 0)
        NotchEnvironment.isDynamicIsland = false
        CodingAgentsViewsFixture.media.isCodingAgentsLiveActivityEnabled = true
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
        for (let i = 0; i < item.children.length; ++i)
            findAll(item.children[i], name, found)
        return found
    }
    function show(component) {
        const view = createTemporaryObject(component, testCase)
        verify(view)
        waitForRendering(view)
        return view
    }

    function test_compactShowsTheFirstSessionAndTheCount() {
        const view = show(compactView)
        compare(view.Accessible.name, "")
        verify(!findChild(view, "compactBadge").visible)
        CodingAgentsViewsFixture.showSessions(1, false, 0)
        verify(findChild(view, "compactBadge").visible)
        verify(!findChild(view, "sessionCount").visible)
        compare(findChild(view, "compactBadge").size, 20)
        compare(findChild(view, "compactIndicator").size, 17)
        compare(view.Accessible.name, "Codex: Planning")
        CodingAgentsViewsFixture.showSessions(3, true, 0)
        verify(findChild(view, "sessionCount").visible)
        compare(findChild(view, "sessionCount").text, "3")
        compare(view.Accessible.name, "Codex: Done \u00B7 your turn")
        NotchEnvironment.isDynamicIsland = true
        compare(findChild(view, "compactBadge").size, 16)
        compare(findChild(view, "compactIndicator").size, 14)
        // Without an application icon the badge draws the agent's symbol.
        verify(findChild(view, "badgeSymbol").visible)
        verify(!findChild(view, "badgeIcon").visible)
    }

    function test_expandedShowsTheLatestStepsTotalsAndLimits() {
        const view = show(expandedView)
        CodingAgentsViewsFixture.showSessions(4, false, 5)
        waitForRendering(view)
        compare(findChild(view, "moreSessions").text, "+3 more")
        tryVerify(() => stepRows(view).length === 3)
        compare(findChild(view, "phaseText").text, "Working")
        compare(findChild(view, "addedLines").text, "+5")
        compare(findChild(view, "removedLines").text, "\u22121")
        compare(findChild(view, "filesText").text, "2 files")
        compare(findChild(view, "sessionTitle").text, "Add the <i>tests</i>")
        compare(findChild(view, "sessionTitle").textFormat, Text.PlainText)
        compare(findChild(view, "projectName").text, "<b>api</b>")
        verify(findChild(view, "turnTime").text.startsWith("4m "))
        const fills = findAll(view, "limitFill", [])
        compare(fills.length, 2)
        compare(fills[0].color, Qt.color("#34C759"))
        compare(fills[1].color, Qt.color("#FF3B30"))

        CodingAgentsViewsFixture.showSessions(1, true, 0)
        waitForRendering(view)
        verify(!findChild(view, "moreSessions").visible)
        compare(findChild(view, "phaseText").text, "Done")
        verify(findChild(view, "headlineRow").visible)
        tryVerify(() => stepRows(view).length === 0)

        mouseClick(findChild(view, "homeButton"))
        compare(CodingAgentsViewsFixture.homeRequests, "x")
        view.showsHomeButton = false
        verify(!findChild(view, "homeButton").visible)
    }

    // The list's rows, those still leaving included.
    function stepRows(view) {
        return Array.from(findChild(view, "stepList").contentItem.children).filter(row => row.objectName === "stepRow")
    }
    function stepRowFor(view, id) {
        return stepRows(view).find(row => row.stepID === id) ?? null
    }
    // The steps take the width the 118-point summary column leaves them, whether
    // or not it has lines or limits to show, so their texts show whole.
    function test_theStepsTakeTheWidthBesideTheSummary_data() {
        return [{tag: "lines and limits", withSummary: true}, {tag: "nothing to sum up", withSummary: false}]
    }
    function test_theStepsTakeTheWidthBesideTheSummary(data) {
        const view = show(expandedView)
        CodingAgentsViewsFixture.showSessions(1, false, 3, data.withSummary)
        tryVerify(() => stepRows(view).length === 3)
        compare(findChild(view, "summaryColumn").width, 118)
        compare(findChild(view, "stepsColumn").width, view.width - 2 * 38 - 12 - 118)
        verify(stepRows(view).every(row => !findChild(row, "stepText").truncated), "a step's text is cut")
    }

    function test_aNewStepMovesInFromTheBottomAndTheOthersKeepTheirRows() {
        const view = show(expandedView)
        CodingAgentsViewsFixture.showSessions(1, false, 3)
        const list = findChild(view, "stepList")
        tryVerify(() => stepRows(view).length === 3 && stepRows(view).every(row => row.opacity === 1))
        const kept = stepRowFor(view, "s2")
        verify(kept !== null)
        const keptY = kept.y
        compare(kept.text, "Running step 2")

        // A fourth step: the first leaves, the newest enters below the others.
        CodingAgentsViewsFixture.showSessions(1, false, 4)
        tryVerify(() => stepRowFor(view, "s3") !== null)
        const entering = stepRowFor(view, "s3")
        verify(entering.opacity < 1, "fades in: " + entering.opacity)
        verify(entering.y > keptY, "comes from below")
        compare(stepRowFor(view, "s2"), kept)
        compare(kept.text, "Ran step 2")
        tryVerify(() => entering.opacity === 1 && stepRows(view).length === 3, 3000)
        tryCompare(entering, "y", kept.y + kept.height + list.spacing, 3000)
        verify(stepRowFor(view, "s0") === null)
    }

    function test_theFinishedAlertWaitsForTheLiveActivity() {
        const page = show(settingsPage)
        const alert = findChild(page, "settings.activities.codingAgents.finishedAlert")
        verify(alert.enabled)
        CodingAgentsViewsFixture.media.isCodingAgentsLiveActivityEnabled = false
        verify(!alert.enabled)
        compare(alert.opacity, 0.5)
        verify(alert.isOn)
        CodingAgentsViewsFixture.media.isCodingAgentsLiveActivityEnabled = true
        verify(alert.enabled)
        compare(alert.opacity, 1)
    }

    function test_theUsagePageReadsOnShowingAndSaysWhatIsMissing() {
        CodingAgentsViewsFixture.useUsageRoot(true)
        const page = show(usagePage)
        tryVerify(() => findChild(page, "aiUsageTotals").visible, 10000)
        compare(findChild(page, "aiUsageTotal").text, "1.23M")
        compare(findChild(page, "aiUsageToday").text, "1.23M")
        verify(findChild(page, "aiUsagePartial").visible)
        compare(findAll(page, "aiUsageBar", []).length, 30)
        mouseClick(findChild(page, "aiUsagePartial"))
        verify(page.showsFinePrint)
        verify(findChild(page, "aiUsageFinePrint").text.indexOf("1 unreadable and 0 capped") > 0)

        CodingAgentsViewsFixture.useUsageRoot(false)
        const missing = show(usagePage)
        tryVerify(() => findChild(missing, "aiUsageNotInstalled").visible, 5000)
        verify(!findChild(missing, "aiUsageTotals").visible)
        // Centred in the page: the message spans the width inside the page's margins.
        compare(findChild(missing, "aiUsageNotInstalled").width, missing.width - 28)
    }

    function test_theAgentMenuIsDarkAndMarksTheShownAgent() {
        CodingAgentsViewsFixture.useUsageRoot(true)
        const page = show(usagePage)
        const label = findChild(page, "aiUsageToolMenu")
        tryVerify(() => label.enabled, 10000)
        mouseClick(label)
        // The menu opens in the window's overlay, beside the page.
        let root = page
        while (root.parent)
            root = root.parent
        let codex = null
        tryVerify(() => (codex = findChild(root, "aiUsageTool:codex")) !== null && codex.menu.opened)
        const menu = codex.menu
        const claude = findChild(root, "aiUsageTool:claudeCode")
        verify(Qt.colorEqual(menu.background.color, "#2C2C2E"), menu.background.color)
        const title = findChild(menu.background, "panelMenuTitle")
        verify(title && title.visible)
        compare(title.text, "Tool")
        verify(title.y + title.height <= codex.y + menu.topPadding)
        verify(codex.y < claude.y)
        verify(codex.checked && codex.indicator.visible)
        verify(!claude.checked && !claude.indicator.visible)
        verify(Qt.colorEqual(claude.contentItem.color, "white"), claude.contentItem.color)
        verify(Qt.colorEqual(claude.background.color, "transparent"), claude.background.color)

        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        tryVerify(() => claude.highlighted)
        verify(Qt.colorEqual(claude.background.color, "#0A84FF"), claude.background.color)
        menu.close()
        tryVerify(() => !menu.visible)
    }
}
