pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Larkspire.UIKit
import Larkspire.Features.Calendar

// The Calendar page: the upcoming-event activity on or off (asking for the
// calendars first when they cannot be read), how early an event is announced,
// how its time shows, when a running event leaves, privacy and the sound.
SettingsPageScrollView {
    id: page

    // The calendar settings store.
    required property var calendarSettings
    // The calendar model: whether the calendars can be read.
    required property CalendarViewModel calendarModel

    readonly property var noticeTitles: ({
            "0": "settings.calendar.noticeMinutes.atStart",
            "5": "settings.calendar.noticeMinutes.5m",
            "10": "settings.calendar.noticeMinutes.10m",
            "15": "settings.calendar.noticeMinutes.15m",
            "30": "settings.calendar.noticeMinutes.30m",
            "60": "settings.calendar.noticeMinutes.oneHour"
        })
    readonly property var ongoingTitles: ({
            "0": "settings.calendar.ongoing.untilEnd",
            "5": "settings.calendar.ongoing.5m",
            "10": "settings.calendar.ongoing.10m",
            "15": "settings.calendar.ongoing.15m"
        })

    // Switching on without access asks for it first; still without it, the
    // request is marked and the shell turns the activity on once the calendars
    // can be read.
    function setActivityEnabled(isOn) {
        if (isOn && !calendarModel.hasFullAccess) {
            calendarModel.requestAccess()
        }
        if (isOn && !calendarModel.hasFullAccess) {
            calendarSettings.isPermissionPending = true
            return
        }
        calendarSettings.isPermissionPending = false
        calendarSettings.isCalendarLiveActivityEnabled = isOn
    }

    objectName: "settings.calendar.root"
    Component.onCompleted: calendarModel.requestAccess()

    SettingsCard {
        title: "settings.calendar.card.activity"
        rowSpacing: 10
        padding: 6

        SettingsToggleRow {
            objectName: "settings.activities.live.calendar"
            Layout.fillWidth: true
            title: "settings.calendar.activity.title"
            description: page.calendarModel.hasFullAccess ? "settings.calendar.activity.desc"
                                                          : "settings.calendar.activity.unavailable"
            systemImage: "calendar"
            color: "#007AFF"
            stroke: true
            isOn: page.calendarSettings.isCalendarLiveActivityEnabled
            onEdited: isOn => page.setActivityEnabled(isOn)
        }
    }

    SettingsCard {
        title: "settings.calendar.card.displayOptions"
        rowSpacing: 10
        padding: 6

        SettingsMenuRow {
            objectName: "settings.activities.calendar.noticeMinutes"
            Layout.fillWidth: true
            title: "settings.calendar.noticeMinutes.title"
            description: "settings.calendar.noticeMinutes.desc"
            options: [0, 5, 10, 15, 30, 60]
            optionTitle: option => page.noticeTitles[String(option)] || "settings.calendar.noticeMinutes.15m"
            selection: page.calendarSettings.noticeMinutes
            onEdited: option => page.calendarSettings.noticeMinutes = option
        }
        SettingsRowDivider { leadingInset: 0 }
        SettingsMenuRow {
            objectName: "settings.activities.calendar.timeDisplayFormat"
            Layout.fillWidth: true
            title: "settings.calendar.timeDisplayFormat.title"
            description: "settings.calendar.timeDisplayFormat.desc"
            options: ["exact", "relative", "both"]
            optionTitle: option => "settings.calendar.timeDisplayFormat." + option
            selection: page.calendarSettings.timeDisplayFormat
            onEdited: option => page.calendarSettings.timeDisplayFormat = option
        }
        SettingsRowDivider { leadingInset: 0 }
        SettingsMenuRow {
            objectName: "settings.activities.calendar.ongoingEventHideMinutes"
            Layout.fillWidth: true
            title: "settings.calendar.ongoingHide.title"
            description: "settings.calendar.ongoingHide.desc"
            options: [0, 5, 10, 15]
            optionTitle: option => page.ongoingTitles[String(option)] || "settings.calendar.ongoing.untilEnd"
            selection: page.calendarSettings.ongoingEventHideMinutes
            onEdited: option => page.calendarSettings.ongoingEventHideMinutes = option
        }
    }

    SettingsCard {
        title: "settings.calendar.card.privacy"
        rowSpacing: 10
        padding: 6

        SettingsToggleRow {
            objectName: "settings.activities.calendar.privacyMode"
            Layout.fillWidth: true
            title: "settings.calendar.privacyMode.title"
            description: "settings.calendar.privacyMode.desc"
            systemImage: "eye.slash"
            color: "gray"
            stroke: true
            isOn: page.calendarSettings.isPrivacyModeEnabled
            onEdited: isOn => page.calendarSettings.isPrivacyModeEnabled = isOn
        }
        SettingsRowDivider { }
        SettingsToggleRow {
            objectName: "settings.activities.calendar.soundAlert"
            Layout.fillWidth: true
            title: "settings.calendar.soundAlert.title"
            description: "settings.calendar.soundAlert.desc"
            systemImage: "speaker.wave.2.fill"
            color: "#FF3B30"
            isOn: page.calendarSettings.isSoundAlertEnabled
            onEdited: isOn => page.calendarSettings.isSoundAlertEnabled = isOn
        }
    }
}
