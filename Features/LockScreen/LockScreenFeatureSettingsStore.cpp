/*
 * Moves a legacy sound path to the two current settings when the store is made, and puts the
 * settings back to the defaults table's values on reset. The move writes to the user defaults
 * directly, while the reset goes through each setting's own set call. Enumerations are kept in the
 * table as raw strings, so reading one needs a fallback case.
 */
#include "LockScreenFeatureSettingsStore.h"

#include "LockScreenSettings.h"

#include "Platform/UserDefaults.h"

namespace larkspire {

namespace {

// The table's raw string of an enumeration key; the case it names, else `fallback`.
template <typename E> E lockScreenDefaultCase(const StoredDefault<E>& setting, E fallback)
{
    return fromRawValue<E>(SettingsStoreBase::defaultString(setting.key())).value_or(fallback);
}

} // namespace

LockScreenFeatureSettingsStore::LockScreenFeatureSettingsStore(UserDefaults& defaults) : SettingsStoreBase(defaults)
{
    carryOverLegacySoundPath();
}

// Written straight to the defaults: nothing is published for it.
void LockScreenFeatureSettingsStore::carryOverLegacySoundPath()
{
    const std::optional<QString> legacy
        = LockScreenSettings::resolvedPath(LockScreenSettings::legacySoundPathKey, defaults());
    if (!legacy) {
        return;
    }
    // Each path is judged on its own: with a lock sound already chosen and no unlock sound, only
    // the unlock path takes the legacy one.
    for (const StoredDefault<QString>* path : {&customLockSoundPath, &customUnlockSoundPath}) {
        if (!LockScreenSettings::resolvedPath(path->key(), defaults())) {
            defaults().setValue(path->key(), *legacy);
        }
    }
    // Emptied only after both copies are done. If it stayed, each new start would fill in again a
    // custom path the user had since blanked.
    defaults().setValue(LockScreenSettings::legacySoundPathKey, QString());
}

void LockScreenFeatureSettingsStore::reset()
{
    isLockScreenLiveActivityEnabled.set(defaultBool(isLockScreenLiveActivityEnabled.key()));
    isLockScreenSoundEnabled.set(defaultBool(isLockScreenSoundEnabled.key()));
    customLockSoundPath.set(defaultString(customLockSoundPath.key()));
    customUnlockSoundPath.set(defaultString(customUnlockSoundPath.key()));
    isLockScreenMediaPanelEnabled.set(defaultBool(isLockScreenMediaPanelEnabled.key()));
    // The fallback cases passed here and below repeat the defaults declared in the header, so
    // change both together.
    lockScreenStyle.set(lockScreenDefaultCase(lockScreenStyle, LockScreenStyle::compact));
    widgetAppearanceStyle.set(
        lockScreenDefaultCase(widgetAppearanceStyle, LockScreenWidgetAppearanceStyle::ultraThinMaterial));
    widgetTintStyle.set(lockScreenDefaultCase(widgetTintStyle, LockScreenWidgetTintStyle::neutral));
    widgetBackgroundBrightness.set(defaultDouble(widgetBackgroundBrightness.key()));
    liquidGlassVariant.set(defaultInt(liquidGlassVariant.key()));
    mediaPanelBackgroundStyle.set(
        lockScreenDefaultCase(mediaPanelBackgroundStyle, LockScreenMediaPanelBackgroundStyle::staticArtwork));
    isLockScreenLyricsEnabled.set(defaultBool(isLockScreenLyricsEnabled.key()));
    // Not in the defaults table: false.
    isLockScreenArtworkExpanded.set(defaultBool(isLockScreenArtworkExpanded.key()));
    mediaPanelVerticalOffset.set(defaultDouble(mediaPanelVerticalOffset.key()));
}

} // namespace larkspire
