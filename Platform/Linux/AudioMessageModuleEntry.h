#pragma once

// The sound module's entries for audio messages (see SoundModuleEntry.h):
// a new audio file player (through the sound server's client library) and a
// new waveform peak reader (Qt Multimedia's decoder), owned by the caller. The player is made on the main thread.

namespace larkspire {
class AudioFilePlayer;
class AudioPeakReader;
} // namespace larkspire

extern "C" larkspire::AudioFilePlayer* larkspire_make_audio_file_player();
extern "C" larkspire::AudioPeakReader* larkspire_make_audio_peak_reader();
