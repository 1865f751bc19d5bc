#pragma once

// Everything the lock screen lets the user choose: the lock activity's switch
// and style, the sounds' switch and custom paths, and the media panel with its
// widgets. Nothing is clamped. A legacy single sound path, where one is
// stored, is carried over to whichever of the two paths is blank when the
// store is made, and then emptied. Main thread only.

#include "LockScreenStyles.h"

#include "Core/Settings/SettingProperties.h"

#include <QtQml/qqmlregistration.h>

namespace larkspire {

class LockScreenFeatureSettingsStore : public SettingsStoreBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one lock-screen settings store is handed to the settings page")
public:
    explicit LockScreenFeatureSettingsStore(UserDefaults& defaults);

    LARKSPIRE_STORED_SETTING(
        bool, isLockScreenLiveActivityEnabled, QStringLiteral("isLockScreenLiveActivityEnabled"), true)
    LARKSPIRE_STORED_SETTING(bool, isLockScreenSoundEnabled, QStringLiteral("isLockScreenSoundEnabled"), true)
    LARKSPIRE_STORED_SETTING(
        QString, customLockSoundPath, QStringLiteral("settings.lockScreen.customLockSoundPath"), QString())
    LARKSPIRE_STORED_SETTING(
        QString, customUnlockSoundPath, QStringLiteral("settings.lockScreen.customUnlockSoundPath"), QString())
    LARKSPIRE_STORED_SETTING(bool, isLockScreenMediaPanelEnabled, QStringLiteral("isLockScreenMediaPanelEnabled"), true)
    LARKSPIRE_STORED_ENUM_SETTING(
        LockScreenStyle, lockScreenStyle, QStringLiteral("settings.lockScreen.style"), LockScreenStyle::compact)
    LARKSPIRE_STORED_ENUM_SETTING(LockScreenWidgetAppearanceStyle, widgetAppearanceStyle,
        QStringLiteral("settings.lockScreen.widgetAppearanceStyle"), LockScreenWidgetAppearanceStyle::ultraThinMaterial)
    LARKSPIRE_STORED_ENUM_SETTING(LockScreenWidgetTintStyle, widgetTintStyle,
        QStringLiteral("settings.lockScreen.widgetTintStyle"), LockScreenWidgetTintStyle::neutral)
    LARKSPIRE_STORED_SETTING(
        double, widgetBackgroundBrightness, QStringLiteral("settings.lockScreen.widgetBackgroundBrightness"), 1.0)
    LARKSPIRE_STORED_SETTING(qint64, liquidGlassVariant, QStringLiteral("settings.lockScreen.liquidGlassVariant"), 8)
    LARKSPIRE_STORED_ENUM_SETTING(LockScreenMediaPanelBackgroundStyle, mediaPanelBackgroundStyle,
        QStringLiteral("settings.lockScreen.mediaPanelBackgroundStyle"),
        LockScreenMediaPanelBackgroundStyle::staticArtwork)
    LARKSPIRE_STORED_SETTING(bool, isLockScreenLyricsEnabled, QStringLiteral("settings.lockScreen.lyricsEnabled"), true)
    LARKSPIRE_STORED_SETTING(
        bool, isLockScreenArtworkExpanded, QStringLiteral("settings.lockScreen.isArtworkExpanded"), false)
    LARKSPIRE_STORED_SETTING(
        double, mediaPanelVerticalOffset, QStringLiteral("settings.lockScreen.mediaPanelVerticalOffset"), 0.0)

    // The custom path setting of a sound.
    StoredDefault<QString>& customSoundPath(LockScreenCustomSoundKind kind)
    {
        return kind == LockScreenCustomSoundKind::lock ? customLockSoundPath : customUnlockSoundPath;
    }

    // Every setting back to the defaults table's value, each published; the legacy path stays.
    void reset();

private:
    void carryOverLegacySoundPath();
};

} // namespace larkspire
