import QtQuick
import QtTest
import Larkspire.Features.DeveloperTools
import LarkspireTest

TestCase {
    id: testCase
    name: "DeveloperToolsView"
    when: windowShown
    visible: true
    width: 560
    height: 200

    Component {
        id: toolsPage
        DeveloperToolsView {
            width: 540
            height: 150
            model: DeveloperToolsFixture.page
        }
    }

    function init() {
        DeveloperToolsFixture.reset()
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
        const page = createTemporaryObject(toolsPage, testCase)
        verify(page)
        waitForRendering(page)
        return page
    }

    function test_switchingToolsKeepsTheInputAndEmptiesTheResult() {
        const page = showPage()
        const model = DeveloperToolsFixture.page
        compare(findChild(page, "developerToolsToolTitle").text, "Format JSON")
        model.input = "[1, 2]"
        mouseClick(findChild(page, "developerToolsRun"))
        verify(model.output !== "")
        verify(findChild(page, "developerToolsCopy").visible)
        model.chooseTool("Minify JSON")
        compare(model.input, "[1, 2]")
        compare(findChild(page, "developerToolsOutput").text, "Result")
        verify(!findChild(page, "developerToolsCopy").visible)
    }

    function test_theGeneratorHidesTheInputBox() {
        const page = showPage()
        DeveloperToolsFixture.page.chooseTool("UUID v4")
        verify(!findChild(page, "developerToolsInputBox").visible)
        compare(findChild(page, "developerToolsRun").label, "Generate")
        mouseClick(findChild(page, "developerToolsRun"))
        compare(findChild(page, "developerToolsOutput").text.length, 36)
    }

    function test_aFailureShowsItsMessageInsteadOfTheResult() {
        const page = showPage()
        const model = DeveloperToolsFixture.page
        model.input = "{}"
        model.run()
        model.copyResult()
        compare(DeveloperToolsFixture.clipboardText, model.output)
        compare(findChild(page, "developerToolsCopy").systemName, "checkmark")
        model.input = "{"
        model.run()
        verify(model.error !== "")
        compare(findChild(page, "developerToolsOutput").text, model.error)
        verify(!findChild(page, "developerToolsCopy").visible)
    }

    function test_ctrlReturnRunsFromTheInputBox() {
        const page = showPage()
        const input = findChild(page, "developerToolsInput")
        mouseClick(input)
        keyClick("[")
        keyClick("]")
        compare(DeveloperToolsFixture.page.input, "[]")
        compare(DeveloperToolsFixture.page.output, "")
        keyClick(Qt.Key_Return, Qt.ControlModifier)
        verify(DeveloperToolsFixture.page.output !== "")
        compare(DeveloperToolsFixture.page.error, "")
    }

    function test_aPickedColourIsConverted() {
        const page = showPage()
        DeveloperToolsFixture.page.chooseTool("Convert color")
        const well = findChild(page, "developerToolsColorWell")
        verify(well.visible)
        well.pick(Qt.rgba(1, 0, 0, 1), 0.5)
        compare(DeveloperToolsFixture.page.input, "rgba(255, 0, 0, 0.500)")
        compare(findChild(page, "developerToolsOutput").text, "#FF000080")
    }

    function test_theLockSaysNothingLeavesTheComputer() {
        const page = showPage()
        const lock = findChild(page, "developerToolsLock")
        verify(!lock.toolTip.visible)
        mouseMove(lock, lock.width / 2, lock.height / 2)
        tryVerify(() => lock.toolTip.visible)
        compare(lock.toolTip.text, "Runs on this computer. Nothing is sent anywhere.")
        verify(lock.toolTip.y >= page.mapToGlobal(0, page.height).y, "below the page, where nothing cuts it")
        mouseMove(page, 5, page.height - 5)
        tryVerify(() => !lock.toolTip.visible)
    }
}
