#pragma once

// The notification settings: the four sources' switches and display times,
// the permission requests the Mail, Messages and banner pages leave pending,
// and the alert time-outs, which limit how long a Smart suggestion of each
// category stays in the notch once it was first shown. Display times are
// whole seconds within 3...8 on every read and write. Of the time-outs, 0 is
// automatic (no limit), a positive value a limit in seconds, and -1
// (categories only) means the all-alerts value; a stored value outside the
// options reads as the setting's default, and their keys are not in the
// defaults table. Main thread only.

#include "NotchAlertCategory.h"

#include "Core/FeatureServices/NotificationSourceSwitches.h"
#include "Core/Settings/SettingProperties.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace larkspire {

class NotificationsSettingsStore : public SettingsStoreBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one notifications store is handed to the settings pages")
    Q_PROPERTY(QList<qint64> allAlertsOptions READ allAlertsOptions CONSTANT)
    Q_PROPERTY(QList<qint64> categoryOptions READ categoryOptions CONSTANT)
public:
    explicit NotificationsSettingsStore(UserDefaults& defaults);

    LARKSPIRE_STORED_SETTING(
        bool, isAppleMailNotificationsEnabled, QStringLiteral("settings.notifications.appleMail.enabled"), false)
    LARKSPIRE_STORED_SETTING(qint64, appleMailNotificationDuration,
        QStringLiteral("settings.notifications.appleMail.duration"), 8, &clampNotificationDuration)
    LARKSPIRE_STORED_SETTING(bool, isAppleMailNotificationsPermissionPending,
        QStringLiteral("appleMailNotificationsPermissionPending"), false)
    LARKSPIRE_STORED_SETTING(
        bool, isMessagesNotificationsEnabled, QStringLiteral("settings.notifications.messages.enabled"), false)
    LARKSPIRE_STORED_SETTING(qint64, messagesNotificationDuration,
        QStringLiteral("settings.notifications.messages.duration"), 8, &clampNotificationDuration)
    LARKSPIRE_STORED_SETTING(
        bool, isMessagesNotificationsPermissionPending, QStringLiteral("messagesNotificationsPermissionPending"), false)
    LARKSPIRE_STORED_SETTING(
        bool, isSystemNotificationsEnabled, QStringLiteral("settings.notifications.system.enabled"), false)
    LARKSPIRE_STORED_SETTING(qint64, systemNotificationDuration,
        QStringLiteral("settings.notifications.system.duration"), 8, &clampNotificationDuration)
    LARKSPIRE_STORED_SETTING(
        bool, isSystemNotificationsHideNativeEnabled, QStringLiteral("settings.notifications.system.hideNative"), true)
    LARKSPIRE_STORED_SETTING(
        bool, isSystemNotificationsPermissionPending, QStringLiteral("systemNotificationsPermissionPending"), false)
    LARKSPIRE_STORED_SETTING(bool, isExternalDrivesNotificationsEnabled,
        QStringLiteral("settings.notifications.externalDrives.enabled"), true)
    LARKSPIRE_STORED_SETTING(qint64, externalDrivesNotificationDuration,
        QStringLiteral("settings.notifications.externalDrives.duration"), 8, &clampNotificationDuration)
    LARKSPIRE_STORED_SETTING(bool, isExternalDrivesIncludeDiskImagesEnabled,
        QStringLiteral("settings.notifications.externalDrives.includeDiskImages"), true)
    LARKSPIRE_STORED_SETTING(bool, isExternalDrivesShowEjectedEnabled,
        QStringLiteral("settings.notifications.externalDrives.showEjected"), true)

    LARKSPIRE_STORED_SETTING(qint64, alertTimeoutAll, QStringLiteral("settings.alerts.timeout.all"), 0, allAlertsOption)
    LARKSPIRE_STORED_SETTING(
        qint64, alertTimeoutBattery, QStringLiteral("settings.alerts.timeout.battery"), -1, categoryOption)
    LARKSPIRE_STORED_SETTING(
        qint64, alertTimeoutClipboard, QStringLiteral("settings.alerts.timeout.clipboard"), -1, categoryOption)
    LARKSPIRE_STORED_SETTING(
        qint64, alertTimeoutShelf, QStringLiteral("settings.alerts.timeout.shelf"), -1, categoryOption)
    LARKSPIRE_STORED_SETTING(
        qint64, alertTimeoutTimers, QStringLiteral("settings.alerts.timeout.timers"), -1, categoryOption)
    LARKSPIRE_STORED_SETTING(
        qint64, alertTimeoutCalendar, QStringLiteral("settings.alerts.timeout.calendar"), -1, categoryOption)
    LARKSPIRE_STORED_SETTING(
        qint64, alertTimeoutInformation, QStringLiteral("settings.alerts.timeout.information"), -1, categoryOption)

    // The category's own setting, -1 included.
    qint64 alertTimeout(NotchAlertCategory category) const;
    QList<qint64> allAlertsOptions() const;
    QList<qint64> categoryOptions() const;
    // The localisation key of a time-out option's title.
    Q_INVOKABLE QString alertTimeoutTitle(qint64 seconds) const;
    // Seconds a suggestion of the module may stay once shown; none: automatic.
    std::optional<double> alertDisplayLimit(const ModuleID& module) const;

    // Hands the shell the switches it starts and stops the sources by.
    void fillSourceSwitches(NotificationSourceSwitches& switches);

    // Every setting back to its default, group by group.
    void reset();
    // One page's settings: its switch and display time from the defaults table, no request pending.
    void resetAppleMail();
    void resetMessages();
    void resetSystemNotifications();
    void resetExternalDrives();
    // All alerts back to automatic, every category to the all-alerts value.
    void resetAlertTimeouts();

private:
    static qint64 allAlertsOption(const qint64& seconds);
    static qint64 categoryOption(const qint64& seconds);
    StoredDefault<qint64>& setting(NotchAlertCategory category);
    const StoredDefault<qint64>& setting(NotchAlertCategory category) const;
};

} // namespace larkspire
