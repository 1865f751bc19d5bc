#pragma once

// A system that plays no sounds.

#include "Platform/SoundPlaybackSupport.h"

namespace larkspire {

class InactiveSoundPlaybackSupport final : public SoundPlaybackSupport {
public:
    bool canPlaySounds() const override { return false; }
};

} // namespace larkspire
