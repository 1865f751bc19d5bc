#pragma once

// The HUD's platform services as fakes, with handles the test keeps after the
// services moved into the monitor.

#include "FakeAudioOutputControl.h"
#include "FakeBrightnessControl.h"
#include "FakeMediaKeyTap.h"
#include "FixedFeedbackSoundPreference.h"

#include "Platform/HudPlatformServices.h"
#include "Platform/InactiveSoundFilePlayback.h"

namespace larkspire::testing {

struct HudTestPlatform {
    FakeMediaKeyTap* keys = nullptr;
    FakeAudioOutputControl* audio = nullptr;
    FakeBrightnessControl* brightness = nullptr;
    FixedFeedbackSoundPreference* soundPreference = nullptr;

    // `sound` plays the feedback sound; none plays nothing.
    HudPlatformServices make(qint64 brightnessMaximum = 1000, std::unique_ptr<SoundFilePlayback> sound = nullptr)
    {
        auto keysService = std::make_unique<FakeMediaKeyTap>();
        auto audioService = std::make_unique<FakeAudioOutputControl>();
        auto brightnessService = std::make_unique<FakeBrightnessControl>(brightnessMaximum, brightnessMaximum / 2);
        auto preference = std::make_unique<FixedFeedbackSoundPreference>();
        keys = keysService.get();
        audio = audioService.get();
        brightness = brightnessService.get();
        soundPreference = preference.get();
        if (!sound) {
            sound = std::make_unique<InactiveSoundFilePlayback>();
        }
        return {std::move(keysService), std::move(audioService), std::move(brightnessService), std::move(preference),
            std::move(sound)};
    }
};

} // namespace larkspire::testing
