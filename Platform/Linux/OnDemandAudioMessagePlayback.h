#pragma once

// Audio messages played by the sound module, "larkspire-sound.so", loaded
// by the first audio message (off the main thread) rather than at start-up.
// Thread-safe.

#include "Platform/AudioMessagePlayback.h"
#include "Platform/Linux/OnDemandModule.h"

#include <mutex>
#include <optional>

namespace larkspire {

class OnDemandAudioMessagePlayback final : public AudioMessagePlayback {
public:
    explicit OnDemandAudioMessagePlayback(QString modulePath);

    bool load() override;
    std::unique_ptr<AudioPeakReader> makePeakReader() override;
    std::unique_ptr<AudioFilePlayer> makePlayer() override;

private:
    using MakePlayer = AudioFilePlayer* (*)();
    using MakePeakReader = AudioPeakReader* (*)();

    OnDemandModule module_;
    std::mutex lock_;
    std::optional<bool> isLoaded_;
    MakePlayer makePlayer_ = nullptr;
    MakePeakReader makePeakReader_ = nullptr;
};

} // namespace larkspire
