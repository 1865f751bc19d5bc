/*
 * Sets up the battery settings over the user defaults and restores them on request. Construction
 * hands the base class a migration that clears a full-battery style of the wrong type, and reset()
 * writes the defaults back one setting at a time.
 */
#include "BatterySettingsStore.h"

#include "Platform/UserDefaults.h"

namespace larkspire {

namespace {

// Has to stay equal to the key fullPowerStyle is declared with, or the migration would inspect a
// different entry.
const QString fullPowerStyleKey = QStringLiteral("settings.temporary.fullPower.style");

// A damaged full-battery style (anything but a string) is removed, so the
// registered default applies again; a string naming no case reads as standard anyway.
void migrateCorruptedFullPowerStyle(UserDefaults& defaults)
{
    const QVariant stored = defaults.storedValue(fullPowerStyleKey);
    // An invalid variant means nothing is stored, so there is nothing to remove.
    if (stored.isValid() && stored.typeId() != QMetaType::QString) {
        defaults.removeValue(fullPowerStyleKey);
    }
}

} // namespace

BatterySettingsStore::BatterySettingsStore(UserDefaults& defaults)
    : SettingsStoreBase(defaults, &migrateCorruptedFullPowerStyle)
{
}

void BatterySettingsStore::reset()
{
    isChargerTemporaryActivityEnabled.set(defaultBool(isChargerTemporaryActivityEnabled.key()));
    lowBatterySound.set(defaultBool(lowBatterySound.key()));
    fullBatterySound.set(defaultBool(fullBatterySound.key()));
    chargerTemporaryActivityDuration.set(defaultInt(chargerTemporaryActivityDuration.key()));
    isLowPowerTemporaryActivityEnabled.set(defaultBool(isLowPowerTemporaryActivityEnabled.key()));
    lowPowerTemporaryActivityDuration.set(defaultInt(lowPowerTemporaryActivityDuration.key()));
    isFullPowerTemporaryActivityEnabled.set(defaultBool(isFullPowerTemporaryActivityEnabled.key()));
    fullPowerTemporaryActivityDuration.set(defaultInt(fullPowerTemporaryActivityDuration.key()));
    // The thresholds and styles are written as literals, unlike the settings above, which look up
    // their default by key. A new default in the header has to be repeated here.
    lowPowerNotificationThreshold.set(20);
    fullPowerNotificationThreshold.set(100);
    lowPowerStyle.set(BatteryNotificationStyle::standard);
    fullPowerStyle.set(BatteryNotificationStyle::standard);
}

} // namespace larkspire
