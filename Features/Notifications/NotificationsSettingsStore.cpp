#include "NotificationsSettingsStore.h"

namespace larkspire {

const QList<qint64>& NotificationsSettingsStore::allAlertsOptions()
{
    static const QList<qint64> options {0, 15, 30, 60, 180, 300};
    return options;
}

const QList<qint64>& NotificationsSettingsStore::categoryOptions()
{
    static const QList<qint64> options {-1, 0, 15, 30, 60, 180, 300};
    return options;
}

NotificationsSettingsStore::NotificationsSettingsStore(UserDefaults& defaults) : SettingsStoreBase(defaults)
{
}

std::function<qint64(const qint64&)> NotificationsSettingsStore::optionOr(const QList<qint64>& options, qint64 fallback)
{
    return [&options, fallback](const qint64& seconds) { return options.contains(seconds) ? seconds : fallback; };
}

StoredDefault<qint64>& NotificationsSettingsStore::setting(NotchAlertCategory category)
{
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
    return alertTimeoutInformation;
}

qint64 NotificationsSettingsStore::alertTimeout(NotchAlertCategory category) const
{
    return setting(category).value();
}

std::optional<double> NotificationsSettingsStore::alertDisplayLimit(const ModuleID& module) const
{
    const std::optional<NotchAlertCategory> category = alertCategory(module);
    if (!category) {
        return std::nullopt;
    }
    qint64 seconds = alertTimeout(*category);
    if (seconds == -1) {
        seconds = alertTimeoutAll.value();
    }
    return seconds < 1 ? std::nullopt : std::optional(double(seconds));
}

void NotificationsSettingsStore::resetAlertTimeouts()
{
    alertTimeoutAll.set(alertTimeoutAll.defaultValue());
    for (const NotchAlertCategory category :
        {NotchAlertCategory::battery, NotchAlertCategory::clipboard, NotchAlertCategory::shelf,
            NotchAlertCategory::timers, NotchAlertCategory::calendar, NotchAlertCategory::information}) {
        StoredDefault<qint64>& timeout = setting(category);
        timeout.set(timeout.defaultValue());
    }
}

} // namespace larkspire
