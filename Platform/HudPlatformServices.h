#pragma once

// What the volume and brightness HUD asks of the system, built together by
// the desktop's factory (or from inactive twins under tests).

#include "Platform/AudioOutputControl.h"
#include "Platform/DisplayBrightnessControl.h"
#include "Platform/FeedbackSoundPreference.h"
#include "Platform/MediaKeyTap.h"
#include "Platform/SoundFilePlayback.h"

#include <functional>
#include <memory>

namespace larkspire {

struct HudPlatformServices {
    std::unique_ptr<MediaKeyTap> keys;
    std::unique_ptr<AudioOutputControl> audio;
    std::unique_ptr<DisplayBrightnessControl> brightness;
    std::unique_ptr<FeedbackSoundPreference> soundPreference;
    std::unique_ptr<SoundFilePlayback> soundPlayback;

    // All five inactive.
    static HudPlatformServices inactive();
};

// Builds the services; the argument is true under UI tests, where only inactive twins are built.
using HudPlatformFactory = std::function<HudPlatformServices(bool isRunningUITests)>;

} // namespace larkspire
