import QtQuick
import QtTest
import Larkspire.Features.Notifications
import LarkspireTest

TestCase {
    id: testCase
    name: "NotificationSettingsPages"
    when: windowShown
    visible: true
    width: 700
    height: 900

    Component {
        id: overview
        NotificationsSettingsView {
            width: 640
            height: 880
            settings: NotificationsViewsFixture.settings
        }
    }
    Component {
        id: mailPage
        AppleMailNotificationsSettingsView {
            width: 640
            height: 600
            settings: NotificationsViewsFixture.settings
            databases: NotificationsViewsFixture.databases
        }
    }
    Component {
        id: drivesPage
        ExternalDrivesNotificationsSettingsView {
            width: 640
            height: 600
            settings: NotificationsViewsFixture.settings
        }
    }
    Component {
        id: bannersPage
        SystemNotificationsSettingsView {
            width: 640
            height: 600
            settings: NotificationsViewsFixture.settings
        }
    }

    function init() {
        NotificationsViewsFixture.reset()
    }

    function findChild(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findChild(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    function test_theOverviewLeadsToTheFourPagesAndHoldsTheTimeouts() {
        const page = createTemporaryObject(overview, testCase)
        for (const name of ["system", "appleMail", "messages", "externalDrives"])
            verify(findChild(page, "settings.notifications." + name), name)
        for (const name of ["all", "battery", "clipboard", "shelf", "timers", "calendar", "information"])
            verify(findChild(page, "settings.alerts.timeout." + name), name)
        compare(findChild(page, "settings.alerts.timeout.all").options, [0, 15, 30, 60, 180, 300])
        const calendar = findChild(page, "settings.alerts.timeout.calendar")
        compare(calendar.selection, -1)
        calendar.edited(60)
        compare(NotificationsViewsFixture.storedValue("settings.alerts.timeout.calendar"), 60)
        compare(calendar.selection, 60)
    }

    function test_theDurationIsDimmedWhileTheSourceIsOffAndStoresWholeSeconds_data() {
        return [
            { tag: "mail", page: mailPage, toggle: "settings.notifications.appleMail.toggle",
                slider: "settings.notifications.appleMail.duration", key: "settings.notifications.appleMail.duration" },
            { tag: "drives", page: drivesPage, toggle: "settings.notifications.externalDrives.toggle",
                slider: "settings.notifications.externalDrives.duration",
                key: "settings.notifications.externalDrives.duration" },
            { tag: "banners", page: bannersPage, toggle: "settings.notifications.system.toggle",
                slider: "settings.notifications.system.duration", key: "settings.notifications.system.duration" },
        ]
    }
    function test_theDurationIsDimmedWhileTheSourceIsOffAndStoresWholeSeconds(data) {
        const page = createTemporaryObject(data.page, testCase)
        const toggle = findChild(page, data.toggle)
        const slider = findChild(page, data.slider)
        toggle.edited(false)
        verify(!slider.enabled)
        compare(slider.opacity, 0.5)
        toggle.edited(true)
        verify(slider.enabled)
        compare(slider.opacity, 1)
        slider.edited(5.5)
        compare(NotificationsViewsFixture.storedValue(data.key), 6)
    }

    function test_withoutMailDataThePageSaysSoAndStillStores() {
        const page = createTemporaryObject(mailPage, testCase)
        const toggle = findChild(page, "settings.notifications.appleMail.toggle")
        compare(toggle.description, "settings.notifications.appleMail.unavailable")
        toggle.edited(true)
        compare(NotificationsViewsFixture.storedValue("settings.notifications.appleMail.enabled"), true)
    }

    function test_drivesKeepTheirOtherSwitchesWhileOff() {
        const page = createTemporaryObject(drivesPage, testCase)
        findChild(page, "settings.notifications.externalDrives.toggle").edited(false)
        const images = findChild(page, "settings.notifications.externalDrives.includeDiskImages")
        verify(images.enabled)
        images.edited(false)
        compare(NotificationsViewsFixture.storedValue("settings.notifications.externalDrives.includeDiskImages"), false)
    }
}
