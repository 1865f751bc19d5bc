#pragma once

// The settings of the upcoming-event activity: its switch, how many minutes
// ahead an event is announced, how its time is shown, how long a running event
// stays (0: until its end), privacy, the alert sound, and whether a switch-on
// waits for calendar access. Main thread only.

#include "CalendarTimeDisplayFormat.h"

#include "Core/Settings/SettingProperties.h"

#include <QtQml/qqmlregistration.h>

namespace larkspire {

class CalendarSettingsStore : public SettingsStoreBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one calendar settings store is handed to the settings page")
public:
    explicit CalendarSettingsStore(UserDefaults& defaults);

    LARKSPIRE_STORED_SETTING(
        bool, isCalendarLiveActivityEnabled, QStringLiteral("settings.calendar.liveActivity"), true)
    LARKSPIRE_STORED_SETTING(qint64, noticeMinutes, QStringLiteral("settings.calendar.noticeMinutes"), 15)
    LARKSPIRE_STORED_ENUM_SETTING(CalendarTimeDisplayFormat, timeDisplayFormat,
        QStringLiteral("settings.calendar.timeDisplayFormat"), CalendarTimeDisplayFormat::exact)
    LARKSPIRE_STORED_SETTING(
        qint64, ongoingEventHideMinutes, QStringLiteral("settings.calendar.ongoingEventHideMinutes"), 0)
    LARKSPIRE_STORED_SETTING(bool, isPrivacyModeEnabled, QStringLiteral("settings.calendar.privacy"), false)
    LARKSPIRE_STORED_SETTING(bool, isSoundAlertEnabled, QStringLiteral("settings.calendar.soundAlert"), false)
    LARKSPIRE_STORED_SETTING(bool, isPermissionPending, QStringLiteral("settings.calendar.permissionPending"), false)

    // Every setting back to its default through its setter, each published.
    void reset();
};

} // namespace larkspire
