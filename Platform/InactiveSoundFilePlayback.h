#pragma once

// A system that plays no sounds.

#include "Platform/SoundFilePlayback.h"

namespace larkspire {

class InactiveSoundFilePlayback final : public SoundFilePlayback {
public:
    bool canPlaySounds() const override { return false; }
    void play(const QString&) override { }
};

} // namespace larkspire
