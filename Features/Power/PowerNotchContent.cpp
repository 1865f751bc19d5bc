/*
 * Combines what a concrete power notice supplies, its colour, view address and extra properties,
 * with the shared power service and application settings.
 */
#include "PowerNotchContent.h"

#include "PowerService.h"

#include "Core/Notch/NotchActivityStroke.h"
#include "Core/Settings/ApplicationSettingsStore.h"

namespace larkspire {

// fromRgb ignores the alpha byte, so these colours are opaque; the 30 % is passed along in
// strokeColor().
const QColor PowerNotchContent::green = QColor::fromRgb(0xFF34C759);
const QColor PowerNotchContent::red = QColor::fromRgb(0xFFFF3B30);
const QColor PowerNotchContent::yellow = QColor::fromRgb(0xFFFFCC00);

PowerNotchContent::PowerNotchContent(
    QString id, PowerService& powerService, const ApplicationSettingsStore& application)
    : id_(std::move(id)), powerService_(powerService), application_(application)
{
}

QColor PowerNotchContent::strokeColor() const
{
    // In power-saving mode a full-battery notice passes yellow here in place of its green.
    return NotchActivityStroke::of(application_.isDefaultActivityStrokeEnabled.value(),
        powerService_.isLowPowerMode() ? yellow : ownStrokeColor(), 0.3f);
}

NotchViewDescription PowerNotchContent::makeView() const
{
    return {viewUrl(), &powerService_, viewProperties()};
}

} // namespace larkspire
