#include "Platform/NowPlayingPlatformServices.h"

#include "Platform/InactiveActiveApplicationSource.h"
#include "Platform/InactiveAudioOutputRouting.h"
#include "Platform/InactiveMediaKeyPresser.h"

namespace larkspire {

NowPlayingPlatformServices NowPlayingPlatformServices::inactive()
{
    return {std::make_unique<InactiveMediaKeyPresser>(), std::make_unique<InactiveActiveApplicationSource>(),
        std::make_unique<InactiveAudioOutputRouting>()};
}

} // namespace larkspire
