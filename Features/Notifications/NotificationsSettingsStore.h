#pragma once

// The notification settings: for now the alert time-outs, which limit how long
// a Smart suggestion of each category stays in the notch once it was first
// shown. 0 is automatic (no limit), a positive value a limit in seconds, and
// -1 (categories only) means the all-alerts value. A stored value outside the
// options reads as the setting's default; its keys are not in the defaults
// table. Main thread only.

#include "NotchAlertCategory.h"

#include "Core/Settings/StoredDefault.h"

#include <QList>

#include <optional>

namespace larkspire {

class NotificationsSettingsStore : public SettingsStoreBase {
    Q_OBJECT
public:
    static const QList<qint64>& allAlertsOptions();
    static const QList<qint64>& categoryOptions();

    explicit NotificationsSettingsStore(UserDefaults& defaults);

    StoredDefault<qint64> alertTimeoutAll {
        *this, QStringLiteral("settings.alerts.timeout.all"), 0, optionOr(allAlertsOptions(), 0)};
    StoredDefault<qint64> alertTimeoutBattery {
        *this, QStringLiteral("settings.alerts.timeout.battery"), -1, optionOr(categoryOptions(), -1)};
    StoredDefault<qint64> alertTimeoutClipboard {
        *this, QStringLiteral("settings.alerts.timeout.clipboard"), -1, optionOr(categoryOptions(), -1)};
    StoredDefault<qint64> alertTimeoutShelf {
        *this, QStringLiteral("settings.alerts.timeout.shelf"), -1, optionOr(categoryOptions(), -1)};
    StoredDefault<qint64> alertTimeoutTimers {
        *this, QStringLiteral("settings.alerts.timeout.timers"), -1, optionOr(categoryOptions(), -1)};
    StoredDefault<qint64> alertTimeoutCalendar {
        *this, QStringLiteral("settings.alerts.timeout.calendar"), -1, optionOr(categoryOptions(), -1)};
    StoredDefault<qint64> alertTimeoutInformation {
        *this, QStringLiteral("settings.alerts.timeout.information"), -1, optionOr(categoryOptions(), -1)};

    // The category's own setting, -1 included.
    qint64 alertTimeout(NotchAlertCategory category) const;
    // Seconds a suggestion of the module may stay once shown; none: automatic.
    std::optional<double> alertDisplayLimit(const ModuleID& module) const;

    // All alerts back to automatic, every category to the all-alerts value.
    void resetAlertTimeouts();

private:
    static std::function<qint64(const qint64&)> optionOr(const QList<qint64>& options, qint64 fallback);
    StoredDefault<qint64>& setting(NotchAlertCategory category);
    const StoredDefault<qint64>& setting(NotchAlertCategory category) const;
};

} // namespace larkspire
