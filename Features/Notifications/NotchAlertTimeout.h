#pragma once

// The display times a user can give Smart suggestions: the options of the
// all-alerts menu, those of each category's menu (-1: the all-alerts value,
// 0: automatic) and the localisation key of each option's title.

#include <QList>
#include <QString>

namespace larkspire::NotchAlertTimeout {

const QList<qint64>& allAlertsOptions();
const QList<qint64>& categoryOptions();
// Any value outside the options reads as automatic.
QString title(qint64 seconds);

} // namespace larkspire::NotchAlertTimeout
