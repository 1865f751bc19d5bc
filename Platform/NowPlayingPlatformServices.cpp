/*
 * Builds the now-playing services set from do-nothing twins, one new object per field, so callers
 * need no null checks on a fresh set.
 */
#include "Platform/NowPlayingPlatformServices.h"

#include "Platform/InactiveActiveApplicationSource.h"
#include "Platform/InactiveApplicationActivator.h"
#include "Platform/InactiveApplicationPlaybackNotifications.h"
#include "Platform/InactiveAudioOutputRouting.h"
#include "Platform/InactiveMediaKeyPresser.h"
#include "Platform/InactiveNowPlayingAppleScriptRunner.h"
#include "Platform/InactivePlayerApplicationRemote.h"
#include "Platform/InactiveProcessWindowActivator.h"

namespace larkspire {

NowPlayingPlatformServices NowPlayingPlatformServices::inactive()
{
    // Values match the struct's fields by position, so reordering fields there means reordering
    // here. The two identical remotes fill spotify, then youtubeMusicPlayer; each unique_ptr needs
    // its own object.
    return {std::make_unique<InactiveMediaKeyPresser>(), std::make_unique<InactiveActiveApplicationSource>(),
        std::make_unique<InactiveAudioOutputRouting>(), std::make_unique<InactiveApplicationActivator>(),
        std::make_unique<InactiveProcessWindowActivator>(), std::make_unique<InactiveNowPlayingAppleScriptRunner>(),
        std::make_unique<InactivePlayerApplicationRemote>(), std::make_unique<InactivePlayerApplicationRemote>(),
        std::make_unique<InactiveApplicationPlaybackNotifications>()};
}

} // namespace larkspire
