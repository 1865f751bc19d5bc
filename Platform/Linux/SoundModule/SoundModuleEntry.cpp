/*
 * Exports the module's factory functions under plain C names with default visibility, so they can
 * be looked up by name once the library is loaded. Each returns a new object that the caller must
 * delete.
 */
#include "Platform/Linux/SoundModuleEntry.h"
#include "Platform/Linux/AudioMessageModuleEntry.h"

#include "Platform/Linux/SoundModule/PulseAudioAudioFilePlayer.h"
#include "Platform/Linux/SoundModule/PulseAudioSoundFilePlayback.h"
#include "Platform/Linux/SoundModule/QtMultimediaAudioPeakReader.h"

extern "C" __attribute__((visibility("default"))) larkspire::SoundFilePlayback* larkspire_make_sound_file_playback()
{
    return new larkspire::PulseAudioSoundFilePlayback;
}

extern "C" __attribute__((visibility("default"))) larkspire::AudioFilePlayer* larkspire_make_audio_file_player()
{
    return new larkspire::PulseAudioAudioFilePlayer;
}

// Peaks are read with Qt Multimedia, while both players here go through PulseAudio.
extern "C" __attribute__((visibility("default"))) larkspire::AudioPeakReader* larkspire_make_audio_peak_reader()
{
    return new larkspire::QtMultimediaAudioPeakReader;
}
