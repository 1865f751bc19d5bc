#pragma once

// The full-battery notice, "battery.fullPower", green outline; standard:
// W + 90 by H + 70 (W + 170 by H + 60 in the pill), radii 18 and 36.

#include "BatteryLevelNotchContent.h"

namespace larkspire {

class FullPowerNotchContent final : public BatteryLevelNotchContent {
public:
    static QString contentID() { return QStringLiteral("battery.fullPower"); }

    FullPowerNotchContent(
        PowerService& powerService, const ApplicationSettingsStore& application, const BatterySettingsStore& battery);

protected:
    QColor ownStrokeColor() const override { return green; }
    QUrl viewUrl() const override;
};

} // namespace larkspire
