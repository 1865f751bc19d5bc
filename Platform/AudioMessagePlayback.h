#pragma once

// Where the players and waveform readers of audio messages come from.
//
// Implementations: OnDemandAudioMessagePlayback (Linux: the sound module,
// loaded on the first audio message) and InactiveAudioMessagePlayback
// (nothing plays).

#include "Platform/AudioFilePlayer.h"
#include "Platform/AudioPeakReader.h"

#include <memory>

namespace larkspire {

class AudioMessagePlayback {
public:
    virtual ~AudioMessagePlayback() = default;

    // Loads what playing needs, which may take a while the first time; false
    // when audio messages cannot be played here. Any thread; off the main one.
    virtual bool load() = 0;
    // Null until load() succeeded. Any thread.
    virtual std::unique_ptr<AudioPeakReader> makePeakReader() = 0;
    // Null until load() succeeded. Main thread.
    virtual std::unique_ptr<AudioFilePlayer> makePlayer() = 0;
};

} // namespace larkspire
