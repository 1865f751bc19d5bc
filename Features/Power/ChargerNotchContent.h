#pragma once

// The charger notice, "battery.charger": one line, "Charging" or "Plugged In"
// with the level, green outline.

#include "PowerNotchContent.h"

namespace larkspire {

class ChargerNotchContent final : public PowerNotchContent {
public:
    static QString contentID() { return QStringLiteral("battery.charger"); }

    ChargerNotchContent(PowerService& powerService, const ApplicationSettingsStore& application);

    QSizeF size(double baseWidth, double baseHeight) const override { return {baseWidth + 180, baseHeight}; }
    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 150, baseHeight};
    }

protected:
    QColor ownStrokeColor() const override { return green; }
    QUrl viewUrl() const override;
};

} // namespace larkspire
