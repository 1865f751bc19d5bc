import QtQuick
import QtTest
import Larkspire.Features.GeneralSettings
import LarkspireTest

TestCase {
    id: testCase
    name: "GeneralSettingsPages"
    when: windowShown
    visible: true
    width: 640
    height: 900

    Component {
        id: updatePage
        SoftwareUpdateSettingsPage {
            width: 600
            height: 880
            updater: GeneralSettingsPagesFixture.updater
            currentVersion: "2.4.1"
        }
    }
    Component {
        id: linuxUpdatePage
        SoftwareUpdateSettingsPage {
            width: 600
            height: 880
            updater: GeneralSettingsPagesFixture.inactiveUpdater
            currentVersion: "2.4.1"
        }
    }
    Component {
        id: aboutPage
        AboutSettingsPage {
            width: 600
            height: 880
            updater: GeneralSettingsPagesFixture.updater
            versionText: "2.4.1 (87)"
            website: "https://tamberlowen.com/larkspire"
            internetAccess: GeneralSettingsPagesFixture.internetAccess
        }
    }
    Component {
        id: languagePage
        LanguageSettingsPage {
            width: 600
            height: 880
            settings: GeneralSettingsPagesFixture.settings
        }
    }
    Component {
        id: appearancePage
        AppearanceSettingsPage {
            width: 600
            height: 880
            settings: GeneralSettingsPagesFixture.settings
        }
    }

    function init() {
        GeneralSettingsPagesFixture.reset()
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
        const found = findChild(row, name)
        verify(found, identifier + "/" + name)
        return found
    }
    function shows(item) {
        for (let current = item; current; current = current.parent) {
            if (!current.visible)
                return false
        }
        return true
    }

    function test_theVersionCardsNameTheProgramAndItsVersion_data() {
        return [
            { tag: "update", page: updatePage, card: "settings.update.versionCard", version: "Version 2.4.1" },
            { tag: "about", page: aboutPage, card: "settings.about.versionCard", version: "Version 2.4.1 (87)" },
        ]
    }
    function test_theVersionCardsNameTheProgramAndItsVersion(data) {
        const page = createTemporaryObject(data.page, testCase)
        compare(control(page, data.card, "rowTitle").text, "Larkspire")
        compare(control(page, data.card, "rowDescription").text, data.version)
        compare(control(page, data.card, "rowButton").text, "Check for Updates")
    }

    function test_theCheckFollowsWhetherTheFrameworkCanCheck_data() {
        return [
            { tag: "update", page: updatePage, card: "settings.update.versionCard" },
            { tag: "about", page: aboutPage, card: "settings.about.versionCard" },
        ]
    }
    function test_theCheckFollowsWhetherTheFrameworkCanCheck(data) {
        const page = createTemporaryObject(data.page, testCase)
        const button = control(page, data.card, "rowButton")
        verify(button.enabled)
        mouseClick(button)
        compare(GeneralSettingsPagesFixture.userChecks, 1)
        GeneralSettingsPagesFixture.reportCanCheck(false)
        verify(!button.enabled)
        mouseClick(button)
        compare(GeneralSettingsPagesFixture.userChecks, 1)
    }

    function test_theErrorCardShowsWhileThereIsAnErrorEvenAnEmptyOne() {
        const page = createTemporaryObject(updatePage, testCase)
        const card = findChild(page, "settings.update.errorCard")
        verify(!shows(card))
        GeneralSettingsPagesFixture.reportAbortedAttempt("")
        verify(shows(card))
        compare(findChild(page, "settings.update.errorText").text, "")
        GeneralSettingsPagesFixture.reportAbortedAttempt("The feed could not be read.")
        compare(findChild(page, "settings.update.errorText").text, "The feed could not be read.")
        GeneralSettingsPagesFixture.reportNoUpdate()
        verify(!shows(card))
    }

    function test_automaticDownloadsWaitForAutomaticChecksAndKeepTheirValue() {
        const page = createTemporaryObject(updatePage, testCase)
        const downloads = findChild(page, "settings.update.automaticallyDownloads")
        mouseClick(control(page, "settings.update.automaticallyDownloads", "switch"))
        verify(GeneralSettingsPagesFixture.frameworkDownloadsAutomatically)
        GeneralSettingsPagesFixture.reportAutomaticChecks(false)
        compare(control(page, "settings.update.automaticallyChecks", "switch").checked, false)
        verify(!downloads.enabled)
        compare(downloads.opacity, 0.5)
        mouseClick(control(page, "settings.update.automaticallyDownloads", "switch"))
        compare(control(page, "settings.update.automaticallyDownloads", "switch").checked, true)
        mouseClick(control(page, "settings.update.automaticallyChecks", "switch"))
        verify(downloads.enabled)
        compare(downloads.opacity, 1)
        compare(control(page, "settings.update.automaticallyDownloads", "switch").checked, true)
    }

    function test_withoutAnUpdaterThePageSaysThePackagesUpdateTheProgram() {
        const page = createTemporaryObject(linuxUpdatePage, testCase)
        verify(!shows(findChild(page, "settings.update.optionsCard")))
        verify(shows(findChild(page, "settings.update.unavailableCard")))
        verify(findChild(page, "settings.update.unavailableText").text.indexOf("package manager") >= 0)
        verify(!control(page, "settings.update.versionCard", "rowButton").enabled)
    }

    function test_theWebsiteRowOpensTheWebsite() {
        const page = createTemporaryObject(aboutPage, testCase)
        const row = findChild(page, "settings.about.website")
        let opened = ""
        row.openUrl = function (address) { opened = address }
        mouseClick(row)
        compare(opened, "https://tamberlowen.com/larkspire")
        opened = ""
        row.requestInternetAccess = function () { return false }
        mouseClick(row)
        compare(opened, "")
    }

    function test_theLanguageSwitchStoresTheLanguage() {
        const page = createTemporaryObject(languagePage, testCase)
        const toggle = control(page, "settings.language.systemToggle", "switch")
        compare(toggle.checked, true)
        mouseClick(toggle)
        compare(GeneralSettingsPagesFixture.storedValue("settings.general.language.app"), "en")
        compare(findChild(page, "settings.language.list").selection, "en")
        mouseClick(toggle)
        compare(GeneralSettingsPagesFixture.storedValue("settings.general.language.app"), "system")
    }

    function test_theEnglishRowShowsItsFlag() {
        const page = createTemporaryObject(languagePage, testCase)
        const row = findChild(page, "settings.language.option.en")
        verify(row, "no English row")
        const flag = findChild(row, "settings.language.flag")
        verify(flag, "the English row has no flag")
        compare(Qt.size(flag.width, flag.height), Qt.size(28, 20))
        const picture = findChild(flag, "settings.language.flagPicture")
        verify(picture.sourceText.endsWith("/english.svg"), picture.sourceText)
        tryVerify(() => picture.isShown, 2000, "the flag's picture does not show")
    }

    function test_theAppearancePageFollowsTheStore() {
        const page = createTemporaryObject(appearancePage, testCase)
        const mode = findChild(page, "settings.general.appearanceMode")
        compare(mode.selection, "system")
        GeneralSettingsPagesFixture.settings.appearanceMode = "dark"
        compare(mode.selection, "dark")
        verify(shows(findChild(page, "settings.general.blueNightMode")))
        mouseClick(control(page, "settings.general.blueNightMode", "switch"))
        compare(GeneralSettingsPagesFixture.storedValue("settings.general.isBlueNightMode"), true)
    }
}
