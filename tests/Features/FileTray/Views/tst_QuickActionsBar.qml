import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Larkspire.UIKit
import Larkspire.Features.QuickActions
import LarkspireTest

TestCase {
    id: testCase
    name: "QuickActionsBar"
    when: windowShown
    visible: true
    width: 400
    height: 120

    Component {
        id: barComponent
        QuickActionsBar {
            x: 10
            y: 40
            buttonSize: 30
        }
    }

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

    function test_eachButtonNamesItsActionInATooltip_data() {
        return [
            { tag: "airDrop", name: "quickAction_airDrop", key: "quickActions.airDrop" },
            { tag: "mail", name: "quickAction_mail", key: "quickActions.mail" },
            { tag: "messages", name: "quickAction_messages", key: "quickActions.messages" },
            { tag: "iCloudDrive", name: "quickAction_iCloudDrive", key: "quickActions.iCloudDrive" },
            { tag: "more", name: "quickAction_more", key: "quickActions.more" },
        ]
    }
    function test_eachButtonNamesItsActionInATooltip(data) {
        const bar = createTemporaryObject(barComponent, testCase, { model: FileTrayViewsFixture.quickActions([]) })
        const button = findChild(bar, data.name)
        mouseMove(button, button.width / 2, button.height / 2)
        tryVerify(() => button.ToolTip.toolTip.visible, 3000)
        compare(button.ToolTip.text, SettingsText.text(data.key, SettingsText.localeName))
        verify(button.ToolTip.text.length > 0 && button.ToolTip.text !== data.key, button.ToolTip.text)
        mouseMove(testCase, 1, 1)
        tryVerify(() => !button.ToolTip.toolTip.visible, 3000)
    }

    function test_theSavedMessageFadesInAndOut() {
        const folder = FileTrayViewsFixture.iCloudFolder()
        // Copying the iCloud Drive folder into itself fails at once; a file of the home copies.
        const bar = createTemporaryObject(barComponent, testCase, { model: FileTrayViewsFixture.quickActions([folder]) })
        const message = findChild(bar, "quickActionsMessage")
        verify(!message.visible)
        let between = false
        message.opacityChanged.connect(() => between = between || (message.opacity > 0 && message.opacity < 1))
        mouseClick(findChild(bar, "quickAction_iCloudDrive"))
        tryVerify(() => message.visible && message.opacity === 1, 5000)
        verify(between, "faded in")
        compare(message.font.weight, Font.Medium)
        verify(message.text.length > 0)
        const shown = message.text
        between = false
        tryVerify(() => !message.visible, 8000)
        verify(between, "faded out")
        compare(message.text, shown, "kept its text while it faded")
    }

    function findChildren(item, name, found) {
        if (item.objectName === name)
            found.push(item)
        for (let i = 0; i < item.children.length; ++i)
            findChildren(item.children[i], name, found)
        return found
    }

    function test_theBarKeepsItsMeasures() {
        const bar = createTemporaryObject(barComponent, testCase, { model: FileTrayViewsFixture.quickActions([]) })
        compare(bar.spacing, 6)
        for (const name of ["quickAction_airDrop", "quickAction_mail", "quickAction_messages",
                            "quickAction_iCloudDrive", "quickAction_more"]) {
            const button = findChild(bar, name)
            compare(button.width, 30, name)
            compare(button.height, 30, name)
            compare(button.opacity, 0.35, name + ": nothing to act on")
        }
        const symbols = findChildren(bar, "quickActionSymbol", []).filter(symbol => symbol.visible)
        compare(symbols.length, 3)
        for (const symbol of symbols) {
            compare(symbol.font.pixelSize, 15)
            compare(symbol.font.weight, Font.DemiBold)
        }
        // 10.5 points, drawn at the nearest whole pixel size.
        const message = findChild(bar, "quickActionsMessage")
        compare(message.font.pixelSize, 11)
        compare(message.font.weight, Font.Medium)
        compare([message.color.r, message.color.g, message.color.b], [1, 1, 1])
        fuzzyCompare(message.color.a, 0.7, 0.005)
        compare(message.maximumLineCount, 1)
    }

    // Whether `item`'s opacity passed between 0 and 1 since the call, read through `seen()`.
    function watchFade(item) {
        let between = false
        item.opacityChanged.connect(() => between = between || (item.opacity > 0 && item.opacity < 1))
        return () => between
    }

    function test_aRunningCopyShowsAWhiteSpinnerThenABoldCheckMarkThatFadesInAndOut() {
        const file = FileTrayViewsFixture.homeFile("quick-actions-copy.txt")
        verify(file.length > 0)
        FileTrayViewsFixture.iCloudFolder()
        const model = FileTrayViewsFixture.quickActions([file])
        const bar = createTemporaryObject(barComponent, testCase, { model: model })
        const button = findChild(bar, "quickAction_iCloudDrive")
        const icon = findChild(button, "quickActionSymbol")
        const check = findChild(button, "quickActionCheckMark")
        const spinner = findChild(button, "quickActionSpinner")
        compare(button.opacity, 1)
        verify(icon.visible && !check.visible && !spinner.visible)

        // What the bar showed while the copy ran, read as it began.
        let whileWorking = null
        model.stateChanged.connect(() => {
            if (model.working === "iCloudDrive" && whileWorking === null)
                whileWorking = { spinner: spinner.visible && spinner.running, icon: icon.visible, check: check.visible,
                                 fill: spinner.contentItem.fill, opacity: button.opacity }
        })
        const checkFade = watchFade(check)
        const iconFade = watchFade(icon)
        mouseClick(button)
        tryVerify(() => check.visible && check.opacity === 1, 5000)
        verify(whileWorking !== null, "the copy ran")
        verify(whileWorking.spinner && !whileWorking.icon && !whileWorking.check, JSON.stringify(whileWorking))
        compare(Qt.colorEqual(whileWorking.fill, "white"), true, "the spinner is drawn white")
        compare(whileWorking.opacity, 1, "disabled by the copy, not dimmed")
        verify(!spinner.visible)
        verify(checkFade(), "the check mark faded in")
        compare(check.font.weight, Font.Bold)
        compare(check.font.pixelSize, 15)

        tryVerify(() => !check.visible && icon.opacity === 1, 5000)
        verify(iconFade(), "the icon faded out and back")
        compare(icon.font.weight, Font.DemiBold)
    }
}
