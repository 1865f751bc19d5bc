#pragma once

// The one entry of the sound module, "larkspire-sound.so" (built from
// SoundModule/), which OnDemandSoundFilePlayback loads on the first sound:
// a new sound file playback through the sound server, owned by the caller.

namespace larkspire {
class SoundFilePlayback;
} // namespace larkspire

extern "C" larkspire::SoundFilePlayback* larkspire_make_sound_file_playback();
