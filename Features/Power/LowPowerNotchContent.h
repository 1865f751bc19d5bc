#pragma once

// The low-battery notice, "battery.lowPower", red outline; standard: W + 130
// by H + 75 (W + 190 by H + 65 in the pill), radii 22 and 40.

#include "BatteryLevelNotchContent.h"

namespace larkspire {

class LowPowerNotchContent final : public BatteryLevelNotchContent {
public:
    static QString contentID() { return QStringLiteral("battery.lowPower"); }

    LowPowerNotchContent(
        PowerService& powerService, const ApplicationSettingsStore& application, const BatterySettingsStore& battery);

protected:
    QColor ownStrokeColor() const override { return red; }
    QUrl viewUrl() const override;
};

} // namespace larkspire
