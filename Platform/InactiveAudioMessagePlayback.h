#pragma once

// A system that plays no audio messages.

#include "Platform/AudioMessagePlayback.h"

namespace larkspire {

class InactiveAudioMessagePlayback final : public AudioMessagePlayback {
public:
    bool load() override { return false; }
    std::unique_ptr<AudioPeakReader> makePeakReader() override { return nullptr; }
    std::unique_ptr<AudioFilePlayer> makePlayer() override { return nullptr; }
};

} // namespace larkspire
