/*
 * Supplies the full-battery notice's id, style setting, standard geometry and view address to the
 * shared class that chooses between the layouts.
 */
#include "FullPowerNotchContent.h"

#include "BatterySettingsStore.h"

namespace larkspire {

// With a base of 200 by 32, standard is 290 by 102.
FullPowerNotchContent::FullPowerNotchContent(
    PowerService& powerService, const ApplicationSettingsStore& application, const BatterySettingsStore& battery)
    : BatteryLevelNotchContent(contentID(), powerService, application, battery.fullPowerStyle,
          {.notchAddition = {90, 70}, .pillAddition = {170, 60}, .cornerRadii = {18, 36}})
{
}

QUrl FullPowerNotchContent::viewUrl() const
{
    return QUrl(QStringLiteral("qrc:/Larkspire/Features/Power/Views/FullPowerNotchView.qml"));
}

} // namespace larkspire
