/*
 * Configures the shared battery-level notice for a low battery, tying it to the low-power style
 * setting and its own view.
 */
#include "LowPowerNotchContent.h"

#include "BatterySettingsStore.h"

namespace larkspire {

// With a base of 200 by 32, standard is 330 by 107 in the notch and 390 by 97 in the pill.
LowPowerNotchContent::LowPowerNotchContent(
    PowerService& powerService, const ApplicationSettingsStore& application, const BatterySettingsStore& battery)
    : BatteryLevelNotchContent(contentID(), powerService, application, battery.lowPowerStyle,
          {.notchAddition = {130, 75}, .pillAddition = {190, 65}, .cornerRadii = {22, 40}})
{
}

QUrl LowPowerNotchContent::viewUrl() const
{
    return QUrl(QStringLiteral("qrc:/Larkspire/Features/Power/Views/LowPowerNotchView.qml"));
}

} // namespace larkspire
