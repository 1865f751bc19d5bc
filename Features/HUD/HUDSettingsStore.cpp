/*
 * Keeps the HUD settings over the stored defaults. Construction supplies the migration of the old
 * tint entry and relays each setting's changes into the one changed signal that the page's
 * properties share. The setters that take a name parse it first and leave the setting alone when
 * the name is unknown.
 */
#include "HUDSettingsStore.h"

namespace larkspire {

namespace {

const QString tintKey = QStringLiteral("settings.hud.indicatorTintStyle");
const QString legacyColoredLevelKey = QStringLiteral("settings.hud.coloredLevel");

// An older version kept the tint as a Boolean: level colour or plain white.
// The user's stored choice is carried over unless a tint is stored already.
void migrateColoredLevel(UserDefaults& defaults)
{
    // A stored tint string wins over the old Boolean whatever it says. This also makes the
    // migration harmless to repeat, as its own result is found here the next time.
    if (defaults.storedValue(tintKey).typeId() == QMetaType::QString) {
        return;
    }
    const QVariant legacy = defaults.storedValue(legacyColoredLevelKey);
    // Only a real Boolean is carried over; with a missing value or another type nothing is
    // written, and the tint keeps its default.
    if (legacy.typeId() != QMetaType::Bool) {
        return;
    }
    defaults.setValue(tintKey, legacy.toBool() ? QStringLiteral("levelColor") : QStringLiteral("plainWhite"));
}

} // namespace

// The base class is constructed before the StoredDefault members, so a migration handed to it can
// have the tint in place before indicatorTintStyle is built.
HUDSettingsStore::HUDSettingsStore(UserDefaults& defaults) : SettingsStoreBase(defaults, &migrateColoredLevel)
{
    relay(isBrightnessHUDEnabled);
    relay(brightnessHUDDuration);
    relay(isVolumeHUDEnabled);
    relay(isVolumeFeedbackSoundEnabled);
    relay(volumeHUDDuration);
    relay(hudStyle);
    relay(indicatorStyle);
    relay(indicatorTintStyle);
    relay(isIndicatorGlowEnabled);
    relay(isColoredLevelStrokeEnabled);
}

template <typename T> void HUDSettingsStore::relay(StoredDefault<T>& setting)
{
    // Dropping the first value means that subscribing emits nothing; changed follows later
    // assignments only. The subscription is kept in relays_ for the store's lifetime.
    relays_.push_back(setting.subscribe(this, [this](const T&) { Q_EMIT changed(); }, {.dropFirst = true}));
}

void HUDSettingsStore::reset()
{
    isBrightnessHUDEnabled.set(defaultBool(isBrightnessHUDEnabled.key()));
    brightnessHUDDuration.set(defaultInt(brightnessHUDDuration.key()));
    isVolumeHUDEnabled.set(defaultBool(isVolumeHUDEnabled.key()));
    isVolumeFeedbackSoundEnabled.set(defaultBool(isVolumeFeedbackSoundEnabled.key()));
    volumeHUDDuration.set(defaultInt(volumeHUDDuration.key()));
    isIndicatorGlowEnabled.set(defaultBool(isIndicatorGlowEnabled.key()));
    isColoredLevelStrokeEnabled.set(defaultBool(isColoredLevelStrokeEnabled.key()));
    // These three defaults are spelled out here, not looked up by key, so they must be kept equal
    // to those in the header.
    hudStyle.set(HudStyle::compact);
    indicatorStyle.set(HudIndicatorStyle::bar);
    indicatorTintStyle.set(HudIndicatorTintStyle::levelColor);
}

void HUDSettingsStore::setStyle(const QString& name)
{
    if (const auto style = fromRawValue<HudStyle>(name)) {
        hudStyle.set(*style);
    }
}

void HUDSettingsStore::setLayoutType(const QString& name)
{
    if (const auto layout = fromRawValue<HudLayoutType>(name)) {
        // A layout names a family of styles, so choosing one replaces a more specific style of the
        // same family: "expanded" stores expandedCompact whatever was set before.
        hudStyle.set(*layout == HudLayoutType::expanded ? HudStyle::expandedCompact : HudStyle::compact);
    }
}

void HUDSettingsStore::setIndicatorStyle(const QString& name)
{
    if (const auto style = fromRawValue<HudIndicatorStyle>(name)) {
        indicatorStyle.set(*style);
    }
}

void HUDSettingsStore::setIndicatorTintStyle(const QString& name)
{
    if (const auto tint = fromRawValue<HudIndicatorTintStyle>(name)) {
        indicatorTintStyle.set(*tint);
    }
}

} // namespace larkspire
