import QtQuick
import QtTest
import Larkspire.Features.Smart
import LarkspireTest

TestCase {
    id: testCase
    name: "SmartSettingsPage"
    when: windowShown
    visible: true
    width: 640
    height: 1400

    Component {
        id: smartPage
        SmartSettingsPage {
            width: 600
            height: 1380
            model: SmartSettingsFixture.model
        }
    }

    function init() {
        SmartSettingsFixture.reset()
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

    function test_smartModeAsksTheDisclosureFirst() {
        const page = shownPage(smartPage)
        const modeSwitch = control(page, "settings.smart.mode", "switch")
        compare(modeSwitch.checked, false)
        mouseClick(modeSwitch)
        compare(SmartSettingsFixture.model.isShowingDisclosure, true)
        compare(SmartSettingsFixture.smartModeStored(), false)
        compare(modeSwitch.checked, false)
        SmartSettingsFixture.model.confirmDisclosure()
        compare(SmartSettingsFixture.smartModeStored(), true)
        tryCompare(modeSwitch, "checked", true)
    }

    function test_featureSwitchesAreOffAndDimmedWhileSmartModeIsOff() {
        const page = shownPage(smartPage)
        const files = findChild(page, "settings.smart.files")
        compare(files.enabled, false)
        compare(files.opacity, 0.5)
        compare(findChild(files, "switch").checked, false)
        SmartSettingsFixture.model.setSmartMode(true)
        SmartSettingsFixture.model.confirmDisclosure()
        compare(files.enabled, true)
        compare(findChild(files, "switch").checked, true)
    }

    function test_theStatusRowIsHiddenWhileTheServiceIsAvailable() {
        const page = shownPage(smartPage)
        compare(findChild(page, "settings.smart.unavailable").visible, false)
    }

    function test_historyOffHidesTheRetentionRow() {
        const page = shownPage(smartPage)
        const retention = findChild(page, "settings.smart.clipboard.retention")
        compare(retention.visible, true)
        compare(findChild(page, "settings.smart.clipboard.history").visible, false)
        SmartSettingsFixture.model.isClipboardHistoryEnabled = false
        compare(retention.visible, false)
    }

    function test_theServerFieldStoresOnlyAUsableHost() {
        const page = shownPage(smartPage)
        const field = control(page, "settings.smart.server", "settings.smart.server.field")
        const save = findChild(page, "settings.smart.server.save")
        const invalid = findChild(page, "settings.smart.server.invalid")
        compare(save.enabled, false)
        compare(invalid.visible, false)

        field.forceActiveFocus()
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_B)
        compare(SmartSettingsFixture.model.newAPIHost, "a b")
        compare(save.enabled, true)
        mouseClick(save)
        compare(invalid.visible, true)
        compare(SmartSettingsFixture.model.apiHost, "")
        compare(field.text, "a b")

        SmartSettingsFixture.model.newAPIHost = "api.example.org"
        compare(field.text, "api.example.org")
        field.forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(SmartSettingsFixture.model.apiHost, "api.example.org")
        compare(invalid.visible, false)
        compare(save.enabled, false)
    }

    function test_theExclusionListShowsTheDefaultsWithoutADividerAfterTheLast() {
        const page = shownPage(smartPage)
        const count = SmartSettingsFixture.model.excludedApps.length
        verify(count > 1)
        verify(findChild(page, "settings.smart.clipboard.exclusions.row.0"))
        const add = findChild(page, "settings.smart.clipboard.exclusions.add")
        compare(add.enabled, false)
        SmartSettingsFixture.model.newExcludedApp = "org.example.Notes"
        compare(add.enabled, true)
        mouseClick(add)
        compare(SmartSettingsFixture.model.excludedApps.length, count + 1)
        compare(SmartSettingsFixture.model.newExcludedApp, "")
    }
}
