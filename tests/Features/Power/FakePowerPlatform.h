#pragma once

// Power sources a test reports readings through, a power-saving switch it
// flips, and battery sounds that are only counted.

#include "Features/Power/BatterySound.h"
#include "Platform/InactiveSoundFilePlayback.h"
#include "Platform/LowPowerModeSource.h"
#include "Platform/PowerPlatformServices.h"
#include "Platform/PowerSourceMonitor.h"

#include <vector>

namespace larkspire::testing {

class FakePowerSourceMonitor final : public PowerSourceMonitor {
    Q_OBJECT
public:
    void start() override { isStarted = true; }
    void report(PowerSourceReading reading) { Q_EMIT readingReported(reading); }

    bool isStarted = false;
};

class FakeLowPowerModeSource final : public LowPowerModeSource {
    Q_OBJECT
public:
    void start() override { }
    bool isLowPowerMode() const override { return isOn; }
    void set(bool on)
    {
        isOn = on;
        Q_EMIT changed();
    }

    bool isOn = false;
};

// Hands out its two fakes once; the test keeps pointers to them.
struct FakePowerPlatform {
    FakePowerSourceMonitor* sources = nullptr;
    FakeLowPowerModeSource* lowPowerMode = nullptr;

    PowerPlatformServices make()
    {
        auto madeSources = std::make_unique<FakePowerSourceMonitor>();
        auto madeLowPowerMode = std::make_unique<FakeLowPowerModeSource>();
        sources = madeSources.get();
        lowPowerMode = madeLowPowerMode.get();
        return {std::move(madeSources), std::move(madeLowPowerMode), std::make_unique<InactiveSoundFilePlayback>()};
    }
};

class RecordingBatterySound final : public BatterySound {
public:
    void play(Name name) override { played.push_back(name); }

    std::vector<Name> played;
};

} // namespace larkspire::testing
