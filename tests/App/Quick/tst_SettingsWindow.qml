import QtQuick
import QtTest
import Larkspire.SettingsWindow
import LarkspireTest

TestCase {
    id: testCase

    name: "SettingsWindow"
    width: 900
    height: 1000
    visible: true
    when: windowShown

    Component {
        id: rootComponent
        SettingsWindowRoot {
            width: 900
            height: 1000
        }
    }

    function init() {
        SettingsWindowFixture.reset()
        SettingsWindowFixture.setEnglish()
    }

    function makeRoot() {
        const root = createTemporaryObject(rootComponent, testCase, {viewModel: SettingsWindowFixture.viewModel})
        verify(root !== null)
        return root
    }

    function child(item, name) {
        return findChild(item, name)
    }

    function clickItem(root, name) {
        const item = child(root, name)
        verify(item !== null, name)
        mouseClick(item)
    }

    function test_sidebarListsTheGroupsAndSectionsInOrder() {
        const root = makeRoot()
        const groups = SettingsWindowFixture.viewModel.sidebarGroups
        compare(groups.map(group => group.id),
            ["general", "home", "media", "files", "connect", "focus", "power", "alerts", "system"])
        compare(groups[8].rows.map(row => row.section), ["hud", "lockScreen"])
        compare(groups[6].title, "Battery")
        const bluetooth = child(root, "settings.sidebar.bluetooth")
        verify(bluetooth !== null)
        compare(groups[4].rows[1].imageName, "bluetooth.white")
        compare(groups[4].rows[1].systemImage, "")
        verify(groups[7].rows[1].stroke)
        // The shown page is the stored section's, General on a first launch.
        compare(child(root, "settings.currentTitle").text, "General")
        verify(child(root, "settings.general.root") !== null)
    }

    function test_theGeneralRowAloneShowsTheUpdateBadge() {
        const root = makeRoot()
        const dot = row => findChild(child(root, "settings.sidebar." + row), "attentionDot")
        verify(!dot("general").visible)
        SettingsWindowFixture.viewModel.isUpdateAvailable = true
        verify(dot("general").visible)
        verify(!dot("battery").visible)
        verify(findChild(child(root, "settings.general.softwareUpdate"), "attentionDot").visible)
    }

    function test_backAndForwardFollowTheHistoryAndTheSubPages() {
        const root = makeRoot()
        const back = child(root, "settings.toolbar.back")
        const forward = child(root, "settings.toolbar.forward")
        verify(!back.enabled)
        verify(!forward.enabled)
        clickItem(root, "settings.sidebar.battery")
        compare(child(root, "settings.currentTitle").text, "Battery")
        compare(SettingsWindowFixture.storedValue("settings.root.selection"), "battery")
        verify(back.enabled)
        mouseClick(back)
        compare(SettingsWindowFixture.viewModel.selectedSection, "general")
        verify(forward.enabled)
        // A row of the General page opens its sub-page: Back leaves it, Forward waits.
        clickItem(root, "settings.general.permissions")
        compare(SettingsWindowFixture.viewModel.shownSubPage, "permissions")
        compare(child(root, "settings.currentTitle").text, "Permissions")
        verify(back.enabled)
        verify(!forward.enabled)
        keySequence("Ctrl+[")
        compare(SettingsWindowFixture.viewModel.shownSubPage, "")
        keySequence("Ctrl+]")
        compare(SettingsWindowFixture.viewModel.selectedSection, "battery")
        verify(!forward.enabled)
        keySequence("Ctrl+]")
        compare(SettingsWindowFixture.viewModel.selectedSection, "battery")
    }

    function test_theResetItemFollowsWhatShows() {
        const root = makeRoot()
        verify(child(root, "settings.toolbar.resetCurrentSection").visible)
        clickItem(root, "settings.general.about")
        verify(!child(root, "settings.toolbar.resetCurrentSection").visible)
        SettingsWindowFixture.viewModel.navigateBack()
        clickItem(root, "settings.general.notch")
        const subPageReset = child(root, "settings.toolbar.resetCurrentSubPage")
        verify(subPageReset.visible)
        compare(subPageReset.Accessible.name, "Reset Notch settings to defaults")
    }

    function test_aResetWaitsForItsConfirmation() {
        const root = makeRoot()
        clickItem(root, "settings.sidebar.wifi")
        SettingsWindowFixture.switchWifiNoticeOff()
        clickItem(root, "settings.toolbar.resetCurrentSection")
        compare(SettingsWindowFixture.viewModel.pendingReset, "section.wifi")
        const dialog = child(root, "settings.resetDialog")
        tryVerify(() => dialog.opened)
        verify(!SettingsWindowFixture.isWifiNoticeOn())
        clickItem(dialog.footer, "settings.resetDialog.cancel")
        tryVerify(() => !dialog.visible)
        compare(SettingsWindowFixture.viewModel.pendingReset, "")
        verify(!SettingsWindowFixture.isWifiNoticeOn())

        clickItem(root, "settings.toolbar.resetCurrentSection")
        tryVerify(() => dialog.opened)
        clickItem(dialog.footer, "settings.resetDialog.confirm")
        tryVerify(() => !dialog.visible)
        verify(SettingsWindowFixture.isWifiNoticeOn())
        compare(child(root, "settings.resetCaption").visible, false)
    }

    function test_searchFiltersTheSidebarAndShowsTheEmptyState() {
        const root = makeRoot()
        SettingsWindowFixture.viewModel.searchText = "Appearance"
        compare(SettingsWindowFixture.viewModel.sidebarGroups.map(group => group.id),
            ["general", "home", "media", "files", "system"])
        compare(SettingsWindowFixture.viewModel.shownSubPage, "appearance")
        compare(child(root, "settings.currentTitle").text, "Appearance")
        verify(child(root, "settings.placeholder.root") !== null)
        SettingsWindowFixture.viewModel.searchText = "zzzz"
        verify(child(root, "settings.searchEmpty").visible)
        compare(SettingsWindowFixture.viewModel.sidebarGroups.length, 0)
        compare(child(root, "settings.currentTitle").text, "Search")
        SettingsWindowFixture.viewModel.searchText = ""
        compare(SettingsWindowFixture.viewModel.shownSubPage, "")
        verify(!child(root, "settings.searchEmpty").visible)
    }

    function test_featurePagesComeFromTheirModulesAndTheRestSaysWhatIsMissing() {
        const root = makeRoot()
        clickItem(root, "settings.sidebar.focus")
        tryVerify(() => child(root, "placeholderMessage") !== null)
        verify(child(root, "placeholderMessage").text.indexOf("Focus from its feature") >= 0)
        clickItem(root, "settings.sidebar.battery")
        tryVerify(() => child(root, "placeholderMessage") !== null
            && child(root, "placeholderMessage").text.indexOf("Battery settings come with their feature") === 0)
    }

    function test_thePermissionsPageListsEightRowsAndSaysWhatDoesNotApply() {
        const root = makeRoot()
        clickItem(root, "settings.general.permissions")
        const page = child(root, "settings.permissions.root")
        verify(page !== null)
        // Once the states are read, only the camera's missing state offers an action.
        tryVerify(() => findChild(page, "settings.permissions.fullDiskAccess.action") !== null
            && !findChild(page, "settings.permissions.fullDiskAccess.action").visible)
        for (const kind of ["accessibility", "bluetooth", "camera", "contacts", "mediaControls", "fullDiskAccess",
                "calendar", "automation"]) {
            const row = findChild(page, "settings.permissions." + kind)
            verify(row !== null, kind)
            const action = findChild(page, "settings.permissions." + kind + ".action")
            compare(action.visible, kind === "camera", kind)
        }
        const fullDisk = findChild(page, "settings.permissions.fullDiskAccess")
        verify(findChild(fullDisk, "permissionStatus.notApplicable") !== null)
        compare(findChild(fullDisk, "permissionStatusText").text, "Not applicable")
        verify(findChild(fullDisk, "permissionNote").text.indexOf("Not applicable on Linux") === 0)
        compare(findChild(page, "settings.permissions.camera.action").text, "Check Again")
    }
}
