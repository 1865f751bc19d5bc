/*
 * Builds the set of HUD services that do nothing, each owned by the returned struct.
 */
#include "Platform/HudPlatformServices.h"

#include "Platform/InactiveAudioOutputControl.h"
#include "Platform/InactiveDisplayBrightnessControl.h"
#include "Platform/InactiveFeedbackSoundPreference.h"
#include "Platform/InactiveMediaKeyTap.h"
#include "Platform/InactiveSoundFilePlayback.h"

namespace larkspire {

HudPlatformServices HudPlatformServices::inactive()
{
    // The initialisers are matched to the struct's fields by position, so they must keep the order
    // in which the header declares them.
    return {std::make_unique<InactiveMediaKeyTap>(), std::make_unique<InactiveAudioOutputControl>(),
        std::make_unique<InactiveDisplayBrightnessControl>(), std::make_unique<InactiveFeedbackSoundPreference>(),
        std::make_unique<InactiveSoundFilePlayback>()};
}

} // namespace larkspire
