#pragma once

// Plays the battery sounds from the desktop's sound theme: the low-battery
// sound is the theme's "battery-low", else its "dialog-warning"; the
// full-battery sound is its "complete". Main thread only.

#include "BatterySound.h"

#include "Shared/Sounds/SoundThemePlayer.h"

#include <QStringList>

namespace larkspire {

class BatterySoundPlayer final : public BatterySound {
public:
    explicit BatterySoundPlayer(SoundFilePlayback& playback);

    // The theme's names tried for a sound, in order.
    static QStringList themeNames(Name name);

    bool isAvailable() const { return theme_.isAvailable(); }
    void play(Name name) override { theme_.play(themeNames(name)); }

private:
    SoundThemePlayer theme_;
};

} // namespace larkspire
