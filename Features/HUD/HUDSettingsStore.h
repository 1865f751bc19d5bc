#pragma once

// The settings of the volume and brightness HUD: whether each HUD is on, how
// long it stays, its style and indicator look, and whether volume steps play
// the feedback sound. Read afresh by the HUD for every event; the two on/off
// switches also decide which keys the media-key tap takes. The properties are
// the settings page's face of the same values (styles by their raw strings);
// `changed` follows every assignment made through the store.

#include "HudStyle.h"

#include "Core/Settings/StoredDefault.h"
#include "Foundation/Subscription.h"

#include <QtQml/qqmlregistration.h>

#include <vector>

namespace larkspire {

class HUDSettingsStore : public SettingsStoreBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one HUD settings store is handed to the settings page")
    Q_PROPERTY(bool brightnessEnabled READ brightnessEnabled WRITE setBrightnessEnabled NOTIFY changed)
    Q_PROPERTY(int brightnessDuration READ brightnessDuration WRITE setBrightnessDuration NOTIFY changed)
    Q_PROPERTY(bool volumeEnabled READ volumeEnabled WRITE setVolumeEnabled NOTIFY changed)
    Q_PROPERTY(bool volumeFeedbackSoundEnabled READ volumeFeedbackSoundEnabled WRITE setVolumeFeedbackSoundEnabled
            NOTIFY changed)
    Q_PROPERTY(int volumeDuration READ volumeDuration WRITE setVolumeDuration NOTIFY changed)
    Q_PROPERTY(QString style READ style WRITE setStyle NOTIFY changed)
    Q_PROPERTY(QString layoutType READ layoutTypeName WRITE setLayoutType NOTIFY changed)
    Q_PROPERTY(QString indicatorStyle READ indicatorStyleName WRITE setIndicatorStyle NOTIFY changed)
    Q_PROPERTY(QString indicatorTintStyle READ indicatorTintStyleName WRITE setIndicatorTintStyle NOTIFY changed)
    Q_PROPERTY(bool indicatorGlowEnabled READ indicatorGlowEnabled WRITE setIndicatorGlowEnabled NOTIFY changed)
    Q_PROPERTY(
        bool coloredLevelStrokeEnabled READ coloredLevelStrokeEnabled WRITE setColoredLevelStrokeEnabled NOTIFY changed)
public:
    explicit HUDSettingsStore(UserDefaults& defaults);

    StoredDefault<bool> isBrightnessHUDEnabled {*this, QStringLiteral("settings.hud.brightness"), true};
    StoredDefault<qint64> brightnessHUDDuration {
        *this, QStringLiteral("settings.hud.brightness.duration"), 2, &clampTemporaryActivityDuration};
    StoredDefault<bool> isVolumeHUDEnabled {*this, QStringLiteral("settings.hud.volume"), true};
    StoredDefault<bool> isVolumeFeedbackSoundEnabled {*this, QStringLiteral("settings.hud.volumeFeedbackSound"), true};
    StoredDefault<qint64> volumeHUDDuration {
        *this, QStringLiteral("settings.hud.volume.duration"), 2, &clampTemporaryActivityDuration};
    StoredDefault<HudStyle> hudStyle {*this, QStringLiteral("settings.hud.style"), HudStyle::compact};
    StoredDefault<HudIndicatorStyle> indicatorStyle {
        *this, QStringLiteral("settings.hud.indicatorStyle"), HudIndicatorStyle::bar};
    StoredDefault<HudIndicatorTintStyle> indicatorTintStyle {
        *this, QStringLiteral("settings.hud.indicatorTintStyle"), HudIndicatorTintStyle::levelColor};
    StoredDefault<bool> isIndicatorGlowEnabled {*this, QStringLiteral("settings.hud.indicatorGlow"), true};
    StoredDefault<bool> isColoredLevelStrokeEnabled {*this, QStringLiteral("settings.hud.coloredStroke"), false};

    // Puts every HUD setting back to its default, publishing each.
    void reset();

    bool brightnessEnabled() const { return isBrightnessHUDEnabled.value(); }
    void setBrightnessEnabled(bool on) { isBrightnessHUDEnabled.set(on); }
    int brightnessDuration() const { return int(brightnessHUDDuration.value()); }
    void setBrightnessDuration(int seconds) { brightnessHUDDuration.set(seconds); }
    bool volumeEnabled() const { return isVolumeHUDEnabled.value(); }
    void setVolumeEnabled(bool on) { isVolumeHUDEnabled.set(on); }
    bool volumeFeedbackSoundEnabled() const { return isVolumeFeedbackSoundEnabled.value(); }
    void setVolumeFeedbackSoundEnabled(bool on) { isVolumeFeedbackSoundEnabled.set(on); }
    int volumeDuration() const { return int(volumeHUDDuration.value()); }
    void setVolumeDuration(int seconds) { volumeHUDDuration.set(seconds); }
    QString style() const { return rawValue(hudStyle.value()); }
    void setStyle(const QString& name);
    QString layoutTypeName() const { return rawValue(layoutType(hudStyle.value())); }
    // The family's first style: expandedCompact for "expanded", compact for "compact".
    void setLayoutType(const QString& name);
    QString indicatorStyleName() const { return rawValue(indicatorStyle.value()); }
    void setIndicatorStyle(const QString& name);
    QString indicatorTintStyleName() const { return rawValue(indicatorTintStyle.value()); }
    void setIndicatorTintStyle(const QString& name);
    bool indicatorGlowEnabled() const { return isIndicatorGlowEnabled.value(); }
    void setIndicatorGlowEnabled(bool on) { isIndicatorGlowEnabled.set(on); }
    bool coloredLevelStrokeEnabled() const { return isColoredLevelStrokeEnabled.value(); }
    void setColoredLevelStrokeEnabled(bool on) { isColoredLevelStrokeEnabled.set(on); }

Q_SIGNALS:
    void changed();

private:
    template <typename T> void relay(StoredDefault<T>& setting);

    std::vector<Subscription> relays_;
};

} // namespace larkspire
