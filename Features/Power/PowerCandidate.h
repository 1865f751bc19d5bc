#pragma once

// The Smart suggestion of a power event: charger connected, battery low (or
// critically low at 5 % or below) and fully charged, each with the battery
// level it was raised at. They leave by expiry; nothing withdraws them.

#include "PowerEvent.h"

#include "Core/Smart/CandidateEvent.h"

namespace larkspire {

namespace PowerCandidate {

inline const QString openBatterySettingsAction = QStringLiteral("open_battery_settings");

CandidateEvent make(PowerEvent event, int batteryLevel, const QDateTime& now);

} // namespace PowerCandidate

} // namespace larkspire
