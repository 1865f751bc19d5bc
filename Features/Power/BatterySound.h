#pragma once

// The two battery sounds, each played once by name.

namespace larkspire {

class BatterySound {
public:
    enum class Name {
        // "LowBatterySound": the program's own short alert.
        lowBattery,
        // "Glass": the system's standard completion sound.
        fullBattery,
    };

    virtual ~BatterySound() = default;
    // Plays the sound once; a sound that cannot be found plays nothing.
    virtual void play(Name name) = 0;

protected:
    BatterySound() = default;
    BatterySound(const BatterySound&) = default;
    BatterySound& operator=(const BatterySound&) = default;
};

} // namespace larkspire
