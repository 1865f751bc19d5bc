/*
 * Keeps the selectable display times in seconds and maps each to a text key.
 */
#include "NotchAlertTimeout.h"

namespace larkspire::NotchAlertTimeout {

const QList<qint64>& allAlertsOptions()
{
    static const QList<qint64> options {0, 15, 30, 60, 180, 300};
    return options;
}

const QList<qint64>& categoryOptions()
{
    static const QList<qint64> options {-1, 0, 15, 30, 60, 180, 300};
    return options;
}

QString title(qint64 seconds)
{
    // 0 has no case of its own and reaches the default, as would 45. An option added to the lists
    // needs a case here, or it is titled automatic.
    switch (seconds) {
    case 15:
        return QStringLiteral("settings.alerts.timeout.15s");
    case 30:
        return QStringLiteral("settings.alerts.timeout.30s");
    case 60:
        return QStringLiteral("settings.alerts.timeout.1m");
    case 180:
        return QStringLiteral("settings.alerts.timeout.3m");
    case 300:
        return QStringLiteral("settings.alerts.timeout.5m");
    case -1:
        return QStringLiteral("settings.alerts.timeout.sameAsAll");
    default:
        return QStringLiteral("settings.alerts.timeout.automatic");
    }
}

} // namespace larkspire::NotchAlertTimeout
