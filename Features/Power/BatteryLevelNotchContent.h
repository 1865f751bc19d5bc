#pragma once

// What the low-battery and full-battery notices share: their layout comes
// from their style setting, read afresh whenever the notch asks for a size or
// a radius, while the view keeps the style it was made with. Compact, both
// are one line (W + 180 by H, W + 150 by H in the pill, radii R - 4 and R);
// standard, each has its own taller geometry.

#include "BatteryNotificationStyle.h"
#include "PowerNotchContent.h"

#include "Core/Settings/StoredDefault.h"

namespace larkspire {

class BatterySettingsStore;

class BatteryLevelNotchContent : public PowerNotchContent {
public:
    // The standard layout: what it adds to the base size in the notch and in the pill, and its radii.
    struct StandardGeometry {
        QSizeF notchAddition;
        QSizeF pillAddition;
        NotchCornerRadii cornerRadii;
    };

    QSizeF size(double baseWidth, double baseHeight) const override;
    NotchCornerRadii cornerRadius(double baseRadius) const override;
    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override;

protected:
    BatteryLevelNotchContent(QString id, PowerService& powerService, const ApplicationSettingsStore& application,
        const StoredDefault<BatteryNotificationStyle>& style, StandardGeometry standard);

    QVariantMap viewProperties() const override;

private:
    bool isCompact() const { return style_.value() == BatteryNotificationStyle::compact; }

    const StoredDefault<BatteryNotificationStyle>& style_;
    BatteryNotificationStyle styleAtCreation_;
    StandardGeometry standard_;
};

} // namespace larkspire
