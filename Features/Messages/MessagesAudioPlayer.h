#pragma once

// Plays one audio message inside the notch and gives its waveform. The file
// is prepared, and its waveform read, in the background as soon as the
// player is made; until then it is unavailable and shows the placeholder
// waveform. Only one audio message in the whole program plays at a time: a
// player that starts pauses the one playing. Each play, pause, stop and end
// of playback starts a new request, so that a late start confirmation of an
// earlier play changes nothing. Main thread only.

#include "Platform/AudioMessagePlayback.h"

#include "Foundation/SerialQueue.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <memory>
#include <optional>

namespace larkspire {

class MessagesAudioPlayer final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made for an audio message of a notice")
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(bool isAvailable READ isAvailable NOTIFY isAvailableChanged)
    Q_PROPERTY(bool isStartingPlayback READ isStartingPlayback NOTIFY isPlayingChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(QList<qreal> waveform READ waveform NOTIFY waveformChanged)
public:
    // `duration`: the attachment's own, in seconds; absent or not positive counts as 0.
    MessagesAudioPlayer(
        AudioMessagePlayback& playback, QString file, std::optional<double> duration, QObject* parent = nullptr);
    ~MessagesAudioPlayer() override;

    bool isPlaying() const { return isPlaying_; }
    bool isAvailable() const { return isAvailable_; }
    bool isStartingPlayback() const { return isStartingPlayback_; }
    double duration() const { return duration_; }
    const QList<qreal>& waveform() const { return waveform_; }
    // The position as a fraction of the duration, 0...1; 0 without a duration.
    Q_INVOKABLE qreal progress() const;

    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void stop();
    // Moves to `fraction` of the duration, never past 0.01 s before the end.
    Q_INVOKABLE void seek(qreal fraction);

    // The player that is playing or starting now, if any.
    static MessagesAudioPlayer* activePlayer();

    // Blocks until the background queue has run what was handed to it so far (its results still to be
    // delivered). For tests.
    void waitUntilBackgroundWorkRan() { background_.waitUntilIdle(); }

Q_SIGNALS:
    void isPlayingChanged();
    void isAvailableChanged();
    void durationChanged();
    void waveformChanged();

private:
    void preparePlayer();
    void loadWaveform();
    void takePreparedPlayer();
    void confirmStart(const AudioFilePlayer* player, int requestID, bool started);
    void endPlayback();
    void setPlaying(bool playing, bool starting);
    void leaveActive();

    AudioMessagePlayback& playback_;
    const QString file_;
    bool isPlaying_ = false;
    bool isAvailable_ = false;
    bool isStartingPlayback_ = false;
    double duration_ = 0;
    QList<qreal> waveform_;
    std::unique_ptr<AudioFilePlayer> audioPlayer_;
    // Made while preparing; becomes audioPlayer_ once its file is loaded.
    std::unique_ptr<AudioFilePlayer> preparing_;
    int playbackRequestID_ = 0;
    std::shared_ptr<std::atomic<bool>> isCancelled_ = std::make_shared<std::atomic<bool>>(false);
    // Loads the sound module and reads the waveform; joined, after cancelling, when the player goes.
    SerialQueue background_ {QStringLiteral("com.larkspire.messages-audio")};
};

} // namespace larkspire
