#pragma once

// Sound file playback from the sound module, loaded on the first question or
// sound rather than at start-up (Qt Multimedia and GStreamer cost the program
// megabytes and a part of its start-up). Without the module nothing plays.
// Main thread only.

#include "Platform/Linux/OnDemandModule.h"
#include "Platform/SoundFilePlayback.h"

#include <memory>
#include <optional>

namespace larkspire {

class OnDemandSoundFilePlayback final : public SoundFilePlayback {
public:
    // "larkspire-sound.so" beside the program.
    static QString moduleBesideProgram();

    explicit OnDemandSoundFilePlayback(QString modulePath = moduleBesideProgram());
    ~OnDemandSoundFilePlayback() override;

    bool canPlaySounds() const override;
    void play(const QString& file) override;

private:
    SoundFilePlayback* loaded() const;

    mutable OnDemandModule module_;
    // Empty until first used; then the module's playback, or none without the module.
    mutable std::optional<std::unique_ptr<SoundFilePlayback>> playback_;
};

} // namespace larkspire
