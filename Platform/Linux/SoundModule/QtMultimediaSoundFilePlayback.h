#pragma once

// Sound files played with Qt Multimedia, one media player a file, made on
// the file's first play and kept for the next; a file plays once or, from
// playRepeating(), until stopped. Where GStreamer lacks the
// elements a sound needs, no media object is ever made (making one there
// crashes) and nothing plays. Main thread only.

#include "Platform/Linux/SoundModule/GStreamerSoundPlaybackSupport.h"
#include "Platform/SoundFilePlayback.h"

#include <QString>

#include <map>
#include <memory>

class QAudioOutput;
class QMediaPlayer;

namespace larkspire {

class QtMultimediaSoundFilePlayback final : public SoundFilePlayback {
public:
    QtMultimediaSoundFilePlayback();
    ~QtMultimediaSoundFilePlayback() override;

    bool canPlaySounds() const override;
    void play(const QString& file) override;
    void playRepeating(const QString& file) override;
    void stop() override;
    void setPlaybackEndedHandler(std::function<void(const QString& file)> handler) override;
    // Decoded by SoundFileDecodeCheck.
    void checkReadable(const QString& file, QObject* context, std::function<void(bool)> done) const override;

    // The players made so far, one a file played.
    std::size_t playerCount() const { return players_.size(); }

private:
    struct Player {
        std::unique_ptr<QAudioOutput> output;
        std::unique_ptr<QMediaPlayer> player;
    };

    // Qt counts plays: 1 plays once, QMediaPlayer::Infinite until stopped.
    void start(const QString& file, int loops);

    GStreamerSoundPlaybackSupport support_;
    std::function<void(const QString& file)> ended_;
    std::map<QString, Player> players_;
};

} // namespace larkspire
