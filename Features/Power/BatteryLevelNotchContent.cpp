/*
 * Computes a battery notice's frame and radii by adding a style-dependent amount to the base
 * measures, and gives its view the style as a raw value. The style setting is held by reference,
 * so the settings store has to outlive the notice.
 */
#include "BatteryLevelNotchContent.h"

namespace larkspire {

BatteryLevelNotchContent::BatteryLevelNotchContent(QString id, PowerService& powerService,
    const ApplicationSettingsStore& application, const StoredDefault<BatteryNotificationStyle>& style,
    StandardGeometry standard)
    : PowerNotchContent(std::move(id), powerService, application),
      style_(style),
      styleAtCreation_(style.value()),
      standard_(standard)
{
}

QSizeF BatteryLevelNotchContent::size(double baseWidth, double baseHeight) const
{
    // With a base of 200 by 32, compact gives 380 by 32, while a standard addition of 130 by 75
    // gives 330 by 107.
    const QSizeF addition = isCompact() ? QSizeF(180, 0) : standard_.notchAddition;
    return {baseWidth + addition.width(), baseHeight + addition.height()};
}

NotchCornerRadii BatteryLevelNotchContent::cornerRadius(double baseRadius) const
{
    return isCompact() ? PowerNotchContent::cornerRadius(baseRadius) : standard_.cornerRadii;
}

QSizeF BatteryLevelNotchContent::dynamicIslandSize(double baseWidth, double baseHeight) const
{
    const QSizeF addition = isCompact() ? QSizeF(150, 0) : standard_.pillAddition;
    return {baseWidth + addition.width(), baseHeight + addition.height()};
}

QVariantMap BatteryLevelNotchContent::viewProperties() const
{
    return {{QStringLiteral("style"), rawValue(styleAtCreation_)}};
}

} // namespace larkspire
