#include "Platform/Linux/SoundModuleEntry.h"

#include "Platform/Linux/SoundModule/QtMultimediaSoundFilePlayback.h"

extern "C" __attribute__((visibility("default"))) larkspire::SoundFilePlayback* larkspire_make_sound_file_playback()
{
    return new larkspire::QtMultimediaSoundFilePlayback;
}
