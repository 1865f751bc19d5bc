#pragma once

// Sound file playback from the sound module, loaded on the first sound rather
// than at start-up (Qt Multimedia and GStreamer cost the program megabytes
// and a part of its start-up). A sound never waits for the module: the first
// one starts loading it on a thread of its own, which also asks GStreamer
// what it can play, and plays once the module is there, so the key press or
// notice that asked for it goes on at once. A direct question
// (canPlaySounds()) waits for the module. Without the module nothing plays.
// Main thread only.

#include "Platform/Linux/OnDemandModule.h"
#include "Platform/SoundFilePlayback.h"

#include "Foundation/SerialQueue.h"

#include <QObject>

#include <memory>
#include <mutex>
#include <optional>

namespace larkspire {

class OnDemandSoundFilePlayback final : public SoundFilePlayback {
public:
    // "larkspire-sound.so" beside the program.
    static QString moduleBesideProgram();

    explicit OnDemandSoundFilePlayback(QString modulePath = moduleBesideProgram());
    ~OnDemandSoundFilePlayback() override;

    bool canPlaySounds() const override;
    // Plays at once when the module is loaded; otherwise the latest file asked
    // for plays as soon as it is.
    void play(const QString& file) override;
    void playRepeating(const QString& file) override;
    // Also forgets a file waiting for the module.
    void stop() override;
    void setPlaybackEndedHandler(std::function<void(const QString& file)> handler) override;
    // Waits for the module, as canPlaySounds() does.
    void checkReadable(const QString& file, QObject* context, std::function<void(bool)> done) const override;

    // Whether the module is in use here (loaded, or known to be missing).
    bool isLoaded() const { return playback_.has_value(); }

private:
    static std::unique_ptr<SoundFilePlayback> load(OnDemandModule& module);
    void startLoading();
    void start(const QString& file, bool repeating);
    // Takes what the loading thread made, once it has finished.
    void takeLoaded() const;

    mutable OnDemandModule module_;
    // Empty until loaded; then the module's playback, or none without the module.
    mutable std::optional<std::unique_ptr<SoundFilePlayback>> playback_;
    mutable std::mutex loadedLock_;
    mutable std::optional<std::unique_ptr<SoundFilePlayback>> loaded_;
    QString pendingFile_;
    bool pendingRepeats_ = false;
    std::function<void(const QString& file)> ended_;
    // Receives the loading thread's news; nothing arrives once it is gone.
    QObject context_;
    // Made on the first sound; joined before the module and the playback go.
    mutable std::unique_ptr<SerialQueue> loader_;
};

} // namespace larkspire
