/*
 * Reads, resolves and resets the notification settings, which live as stored members that other
 * code can also reach by pointer. Alert time-outs go through one lookup from category to member,
 * used for reading and for resetting alike, and a category may defer to the all-alerts value. The
 * source pages reset from the defaults table, while the time-outs reset from the default each
 * setting was declared with.
 */
#include "NotificationsSettingsStore.h"

#include "NotchAlertTimeout.h"

namespace larkspire {

NotificationsSettingsStore::NotificationsSettingsStore(UserDefaults& defaults) : SettingsStoreBase(defaults)
{
}

qint64 NotificationsSettingsStore::allAlertsOption(const qint64& seconds)
{
    // The fallback equals the default that alertTimeoutAll is declared with; the two must stay
    // equal for an unknown value to read as the default.
    return NotchAlertTimeout::allAlertsOptions().contains(seconds) ? seconds : 0;
}

qint64 NotificationsSettingsStore::categoryOption(const qint64& seconds)
{
    // An unknown value becomes -1, so the category follows the all-alerts value instead of losing
    // its limit.
    return NotchAlertTimeout::categoryOptions().contains(seconds) ? seconds : -1;
}

StoredDefault<qint64>& NotificationsSettingsStore::setting(NotchAlertCategory category)
{
    // std::as_const selects the const overload; without it this would call itself forever. Casting
    // the const away is valid because this overload runs only on a non-const store.
    return const_cast<StoredDefault<qint64>&>(std::as_const(*this).setting(category));
}

const StoredDefault<qint64>& NotificationsSettingsStore::setting(NotchAlertCategory category) const
{
    switch (category) {
    case NotchAlertCategory::battery:
        return alertTimeoutBattery;
    case NotchAlertCategory::clipboard:
        return alertTimeoutClipboard;
    case NotchAlertCategory::shelf:
        return alertTimeoutShelf;
    case NotchAlertCategory::timers:
        return alertTimeoutTimers;
    case NotchAlertCategory::calendar:
        return alertTimeoutCalendar;
    case NotchAlertCategory::information:
        break;
    }
    // Reached by information and by any value without a case above, so a category added to the
    // enum shares the information setting until it gets its own case.
    return alertTimeoutInformation;
}

qint64 NotificationsSettingsStore::alertTimeout(NotchAlertCategory category) const
{
    return setting(category).value();
}

QList<qint64> NotificationsSettingsStore::allAlertsOptions() const
{
    return NotchAlertTimeout::allAlertsOptions();
}

QList<qint64> NotificationsSettingsStore::categoryOptions() const
{
    return NotchAlertTimeout::categoryOptions();
}

QString NotificationsSettingsStore::alertTimeoutTitle(qint64 seconds) const
{
    return NotchAlertTimeout::title(seconds);
}

std::optional<double> NotificationsSettingsStore::alertDisplayLimit(const ModuleID& module) const
{
    const std::optional<NotchAlertCategory> category = alertCategory(module);
    // A module without a category is never limited, whatever the all-alerts value says.
    if (!category) {
        return std::nullopt;
    }
    qint64 seconds = alertTimeout(*category);
    // Only -1 defers to the all-alerts value. A category at 0 therefore stays without a limit even
    // when all alerts have one, while -1 with an all-alerts value of 0 ends up without a limit
    // through the test below.
    if (seconds == -1) {
        seconds = alertTimeoutAll.value();
    }
    return seconds < 1 ? std::nullopt : std::optional(double(seconds));
}

void NotificationsSettingsStore::fillSourceSwitches(NotificationSourceSwitches& switches)
{
    // The struct receives the addresses of this store's members, not their values, so the store
    // must outlive every use of it.
    switches.mailEnabled = &isAppleMailNotificationsEnabled;
    switches.mailPermissionPending = &isAppleMailNotificationsPermissionPending;
    switches.messagesEnabled = &isMessagesNotificationsEnabled;
    switches.messagesPermissionPending = &isMessagesNotificationsPermissionPending;
    switches.externalDrivesEnabled = &isExternalDrivesNotificationsEnabled;
    switches.externalDrivesIncludeDiskImages = &isExternalDrivesIncludeDiskImagesEnabled;
    switches.systemNotificationsEnabled = &isSystemNotificationsEnabled;
    switches.systemNotificationsPermissionPending = &isSystemNotificationsPermissionPending;
}

void NotificationsSettingsStore::reset()
{
    resetAppleMail();
    resetMessages();
    resetSystemNotifications();
    resetExternalDrives();
    resetAlertTimeouts();
}

void NotificationsSettingsStore::resetAppleMail()
{
    isAppleMailNotificationsEnabled.set(defaultBool(isAppleMailNotificationsEnabled.key()));
    appleMailNotificationDuration.set(defaultNotificationDuration(appleMailNotificationDuration.key()));
    // The pending flag is cleared outright instead of being looked up, so a permission request
    // left from before the reset is not taken up afterwards.
    isAppleMailNotificationsPermissionPending.set(false);
}

void NotificationsSettingsStore::resetMessages()
{
    isMessagesNotificationsEnabled.set(defaultBool(isMessagesNotificationsEnabled.key()));
    messagesNotificationDuration.set(defaultNotificationDuration(messagesNotificationDuration.key()));
    isMessagesNotificationsPermissionPending.set(false);
}

void NotificationsSettingsStore::resetSystemNotifications()
{
    isSystemNotificationsEnabled.set(defaultBool(isSystemNotificationsEnabled.key()));
    systemNotificationDuration.set(defaultNotificationDuration(systemNotificationDuration.key()));
    isSystemNotificationsHideNativeEnabled.set(defaultBool(isSystemNotificationsHideNativeEnabled.key()));
    isSystemNotificationsPermissionPending.set(false);
}

void NotificationsSettingsStore::resetExternalDrives()
{
    // This source has no pending flag to clear, unlike the other three.
    isExternalDrivesNotificationsEnabled.set(defaultBool(isExternalDrivesNotificationsEnabled.key()));
    externalDrivesNotificationDuration.set(defaultNotificationDuration(externalDrivesNotificationDuration.key()));
    isExternalDrivesIncludeDiskImagesEnabled.set(defaultBool(isExternalDrivesIncludeDiskImagesEnabled.key()));
    isExternalDrivesShowEjectedEnabled.set(defaultBool(isExternalDrivesShowEjectedEnabled.key()));
}

void NotificationsSettingsStore::resetAlertTimeouts()
{
    // These keys have no entry in the defaults table, so the declared default is used: 0 here and
    // -1 for each category.
    alertTimeoutAll.set(alertTimeoutAll.defaultValue());
    for (const NotchAlertCategory category : allAlertCategories()) {
        StoredDefault<qint64>& timeout = setting(category);
        timeout.set(timeout.defaultValue());
    }
}

} // namespace larkspire
