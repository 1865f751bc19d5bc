#pragma once

// Sound files played with Qt Multimedia, one media player a file, made on
// the file's first play and kept for the next. Where GStreamer lacks the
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
    // Decoded by SoundFileDecodeCheck.
    bool canRead(const QString& file) const override;

    // The players made so far, one a file played.
    std::size_t playerCount() const { return players_.size(); }

private:
    struct Player {
        std::unique_ptr<QAudioOutput> output;
        std::unique_ptr<QMediaPlayer> player;
    };

    GStreamerSoundPlaybackSupport support_;
    std::map<QString, Player> players_;
};

} // namespace larkspire
