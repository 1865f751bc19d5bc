#pragma once

// An audio message's file played with Qt Multimedia. Where GStreamer lacks
// the elements playing needs, no media object is made (making one there
// crashes) and loading reports the file unplayable. Main thread only.

#include "Platform/AudioFilePlayer.h"
#include "Platform/Linux/SoundModule/GStreamerSoundPlaybackSupport.h"

#include <QObject>

#include <memory>

class QAudioOutput;
class QMediaPlayer;

namespace larkspire {

class QtMultimediaAudioFilePlayer final : public AudioFilePlayer {
public:
    QtMultimediaAudioFilePlayer();
    ~QtMultimediaAudioFilePlayer() override;

    void load(const QString& file, std::function<void(bool isPlayable, const QString& error)> onLoaded,
        std::function<void()> onFinished) override;
    double duration() const override;
    double position() const override;
    void setPosition(double seconds) override;
    bool play() override;
    void pause() override;

private:
    void reportLoaded(bool isPlayable, const QString& error);

    // Later answers are queued here; none arrives once the player is gone.
    QObject context_;
    GStreamerSoundPlaybackSupport support_;
    std::function<void(bool, const QString&)> onLoaded_;
    std::function<void()> onFinished_;
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
    bool isLoaded_ = false;
    bool hasReported_ = false;
};

} // namespace larkspire
