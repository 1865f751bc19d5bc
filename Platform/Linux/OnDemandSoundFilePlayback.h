#pragma once

// Sound file playback from the sound module, loaded on the first question or
// sound rather than at start-up (Qt Multimedia and GStreamer cost the program
// several megabytes and a part of its start-up). A module that is missing or
// does not load is reported once, and then nothing plays. Main thread only.

#include "Platform/SoundFilePlayback.h"

#include <QString>

#include <memory>
#include <optional>

namespace larkspire {

class OnDemandSoundFilePlayback final : public SoundFilePlayback {
public:
    // The module's file: "larkspire-sound.so" beside the program.
    static QString moduleBesideProgram();

    explicit OnDemandSoundFilePlayback(QString modulePath = moduleBesideProgram());
    ~OnDemandSoundFilePlayback() override;

    bool canPlaySounds() const override;
    void play(const QString& file) override;

private:
    SoundFilePlayback* loaded() const;

    QString modulePath_;
    // Empty until first used; then the module's playback, or none when it did not load.
    mutable std::optional<std::unique_ptr<SoundFilePlayback>> playback_;
};

} // namespace larkspire
