import QtQuick
import QtTest
import Larkspire.UIKit
import Larkspire.Features.Screenshot
import LarkspireTest

TestCase {
    id: testCase
    name: "ScreenshotHubPage"
    when: windowShown
    visible: true
    width: 640
    height: 900

    Component {
        id: hubPage
        ScreenshotHubSettingsView {
            width: 600
            height: 880
            settings: ScreenshotHubFixture.settings
            folders: ScreenshotHubFixture.folders
            pageModel: ScreenshotHubFixture.pageModel
        }
    }

    function init() {
        ScreenshotHubFixture.reset()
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
    function row(page, identifier) {
        const found = findChild(page, identifier)
        verify(found, identifier)
        return found
    }
    function control(page, identifier, name) {
        return findChild(row(page, identifier), name)
    }
    function text(key) {
        return SettingsText.text(key, SettingsText.localeName)
    }
    function defaultFolderText() {
        return text("settings.screenshotHub.defaultFolderFormat").arg(ScreenshotHubFixture.pageModel.defaultFolder)
    }

    function test_aFreshInstallShowsTheDefaults() {
        const page = createTemporaryObject(hubPage, testCase)
        compare(control(page, "settings.activities.live.screenshot", "switch").checked, true)
        compare(control(page, "settings.screenshot.disableSystemThumbnail", "switch").checked, true)
        compare(control(page, "settings.screenshot.autoHideEnabled", "switch").checked, true)
        const slider = control(page, "settings.activities.temporary.screenshot.duration", "slider")
        compare(slider.value, 4)
        compare(slider.from, 1)
        compare(slider.to, 5)
        compare(slider.stepSize, 1)
        const saveRow = row(page, "settings.screenshot.savePath")
        verify(ScreenshotHubFixture.pageModel.defaultFolder.length > 0)
        compare(findChild(saveRow, "statusText").text, defaultFolderText())
        compare(findChild(saveRow, "settings.screenshot.savePath.choose").text, text("settings.common.choose"))
        verify(!findChild(saveRow, "settings.screenshot.savePath.reset").visible, "nothing to reset")
    }

    function test_eachSwitchStoresItsKey_data() {
        return [
            { tag: "activity", identifier: "settings.activities.live.screenshot", key: "settings.live.screenshot" },
            { tag: "thumbnail", identifier: "settings.screenshot.disableSystemThumbnail",
              key: "settings.screenshot.disableSystemThumbnail" },
            { tag: "auto-hide", identifier: "settings.screenshot.autoHideEnabled", key: "settings.screenshot.autoHideEnabled" },
        ]
    }
    function test_eachSwitchStoresItsKey(data) {
        const page = createTemporaryObject(hubPage, testCase)
        mouseClick(control(page, data.identifier, "switch"))
        compare(ScreenshotHubFixture.storedValue(data.key), false)
        compare(control(page, data.identifier, "switch").checked, false)
    }

    function test_rowsFollowTheSwitchesTheyDependOn_data() {
        return [
            { tag: "activity off", activity: false, autoHide: true,
              dimmed: ["settings.screenshot.disableSystemThumbnail", "settings.screenshot.autoHideEnabled",
                       "settings.activities.temporary.screenshot.duration"],
              kept: ["settings.activities.live.screenshot"] },
            { tag: "auto-hide off", activity: true, autoHide: false,
              dimmed: ["settings.activities.temporary.screenshot.duration"],
              kept: ["settings.activities.live.screenshot", "settings.screenshot.disableSystemThumbnail",
                     "settings.screenshot.autoHideEnabled"] },
        ]
    }
    function test_rowsFollowTheSwitchesTheyDependOn(data) {
        ScreenshotHubFixture.settings.isScreenshotActivityEnabled = data.activity
        ScreenshotHubFixture.settings.isScreenshotAutoHideEnabled = data.autoHide
        const page = createTemporaryObject(hubPage, testCase)
        for (const identifier of data.dimmed) {
            compare(row(page, identifier).opacity, 0.5, identifier)
            verify(!row(page, identifier).enabled, identifier)
        }
        for (const identifier of data.kept) {
            compare(row(page, identifier).opacity, 1, identifier)
            verify(row(page, identifier).enabled, identifier)
        }
        // A dimmed switch does not respond; an active one does.
        mouseClick(control(page, "settings.screenshot.disableSystemThumbnail", "switch"))
        compare(ScreenshotHubFixture.settings.isScreenshotDisableSystemThumbnailEnabled, !data.activity)
    }

    function test_theSliderWritesWholeSeconds() {
        const page = createTemporaryObject(hubPage, testCase)
        const slider = control(page, "settings.activities.temporary.screenshot.duration", "slider")
        const key = "settings.temporary.screenshot.duration"
        mouseClick(slider, slider.width - 1, slider.height / 2)
        compare(ScreenshotHubFixture.storedValue(key), 5)
        mouseClick(slider, 1, slider.height / 2)
        compare(ScreenshotHubFixture.storedValue(key), 1)
        // A point a little past the middle: the nearest whole second.
        mouseClick(slider, slider.leftPadding + slider.availableWidth * 0.55, slider.height / 2)
        compare(ScreenshotHubFixture.storedValue(key), 3)
        compare(findChild(row(page, "settings.activities.temporary.screenshot.duration"), "valueText").suffix, "s")
    }

    function test_aChosenFolderIsStoredWithATildeAndResetGoesBackToTheSystemFolder() {
        const page = createTemporaryObject(hubPage, testCase)
        const saveRow = row(page, "settings.screenshot.savePath")
        const choose = findChild(saveRow, "settings.screenshot.savePath.choose")
        ScreenshotHubFixture.answerFolderDialogWith("")
        mouseClick(choose)
        compare(ScreenshotHubFixture.storedValue("settings.screenshot.savePath"), undefined, "cancelled: nothing stored")

        ScreenshotHubFixture.answerFolderDialogWith(ScreenshotHubFixture.homePath() + "/Documents/Shots")
        mouseClick(choose)
        compare(ScreenshotHubFixture.storedValue("settings.screenshot.savePath"), "~/Documents/Shots")
        compare(findChild(saveRow, "statusText").text, "~/Documents/Shots")
        compare(choose.text, text("settings.common.change"))
        const reset = findChild(saveRow, "settings.screenshot.savePath.reset")
        verify(reset.visible)

        // The button that came in is laid out beside the other on the row's next polish.
        tryVerify(() => reset.mapToItem(testCase, 0, 0).x + reset.width <= choose.mapToItem(testCase, 0, 0).x, 3000)
        mouseClick(reset)
        compare(ScreenshotHubFixture.storedValue("settings.screenshot.savePath"), "")
        compare(findChild(saveRow, "statusText").text, defaultFolderText())
        compare(choose.text, text("settings.common.choose"))
        verify(!reset.visible)
    }
}
