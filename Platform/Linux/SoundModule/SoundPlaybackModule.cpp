/*
 * Makes the Qt Multimedia playback behind the plugin's factory interface; the caller owns the
 * result.
 */
#include "Platform/Linux/SoundModule/SoundPlaybackModule.h"

#include "Platform/Linux/SoundModule/QtMultimediaSoundFilePlayback.h"

namespace larkspire {

std::unique_ptr<SoundFilePlayback> SoundPlaybackModule::makePlayback()
{
    return std::make_unique<QtMultimediaSoundFilePlayback>();
}

} // namespace larkspire
