/*
 * Drives one platform audio player through preparation, playback and seeking, and publishes its
 * state through Qt signals. The constructor queues two background jobs, one for the player and one
 * for the waveform; both post their results to the main thread, where the members change. play()
 * does nothing until the load callback has filled audioPlayer_. A process-wide slot holds the
 * active player, and playbackRequestID_ ties a queued start confirmation to the play() that asked
 * for it.
 */
#include "MessagesAudioPlayer.h"

#include "MessagesAudioWaveform.h"

#include "Foundation/Logging.h"
#include "Foundation/MainThread.h"

#include <QMetaObject>

#include <algorithm>
#include <cmath>

namespace larkspire {

LARKSPIRE_LOGGER(lcMessagesAudio, "larkspire.feature.messages.audio")

namespace {

// The QPointer becomes null when its player is destroyed, so the slot cannot dangle. It has no
// lock, which is one reason to stay on the main thread.
QPointer<MessagesAudioPlayer>& activeMessagesAudioPlayer()
{
    static QPointer<MessagesAudioPlayer> active;
    return active;
}

// A position this close to the end plays again from the start.
constexpr double messagesAudioRestartMargin = 0.05;
// Smaller than the restart margin, so a play() after seeking to the very end begins again from 0.
constexpr double messagesAudioSeekEndMargin = 0.01;

} // namespace

MessagesAudioPlayer::MessagesAudioPlayer(
    AudioMessagePlayback& playback, QString file, std::optional<double> duration, QObject* parent)
    : QObject(parent),
      playback_(playback),
      file_(std::move(file)),
      duration_(duration.value_or(0) > 0 ? *duration : 0),
      waveform_(MessagesAudioWaveform::placeholder())
{
    preparePlayer();
    loadWaveform();
}

MessagesAudioPlayer::~MessagesAudioPlayer()
{
    // Set before the members are destroyed, so that queued jobs return early and a running read
    // can stop. background_ is declared last and so destroyed first, while the file_ and playback_
    // its jobs use still exist.
    isCancelled_->store(true);
    leaveActive();
}

MessagesAudioPlayer* MessagesAudioPlayer::activePlayer()
{
    return activeMessagesAudioPlayer().data();
}

void MessagesAudioPlayer::preparePlayer()
{
    background_.async([this, cancelled = isCancelled_] {
        if (cancelled->load() || !playback_.load()) {
            postToMainThread(this, [] {
                qCCritical(lcMessagesAudio) << "Could not prepare Messages audio attachment:"
                                            << "audio messages cannot be played here";
            });
            return;
        }
        postToMainThread(this, [this] { takePreparedPlayer(); });
    });
}

void MessagesAudioPlayer::takePreparedPlayer()
{
    // Kept apart from audioPlayer_ while the file loads. If loading fails it stays here, and the
    // null audioPlayer_ keeps play() and seek() without effect.
    preparing_ = playback_.makePlayer();
    if (!preparing_) {
        qCCritical(lcMessagesAudio) << "Could not prepare Messages audio attachment: no player";
        return;
    }
    // The callbacks go with the platform player, which this player owns.
    preparing_->load(
        file_,
        [this](bool isPlayable, const QString& error) {
            if (!isPlayable) {
                qCCritical(lcMessagesAudio).noquote() << "Could not prepare Messages audio attachment:" << error;
                return;
            }
            // In place before the signal, so a listener that calls play() at once finds the
            // player.
            audioPlayer_ = std::move(preparing_);
            isAvailable_ = true;
            Q_EMIT isAvailableChanged();
            // The length measured from the file replaces the one given to the constructor, unless
            // it is not finite or not positive.
            const double prepared = audioPlayer_->duration();
            if (std::isfinite(prepared) && prepared > 0) {
                duration_ = prepared;
                Q_EMIT durationChanged();
            }
        },
        [this] { endPlayback(); });
}

void MessagesAudioPlayer::loadWaveform()
{
    background_.async([this, cancelled = isCancelled_] {
        if (cancelled->load() || !playback_.load()) {
            return;
        }
        const std::unique_ptr<AudioPeakReader> reader = playback_.makePeakReader();
        AudioPeaks peaks = reader->read(file_, *cancelled);
        postToMainThread(this, [this, peaks = std::move(peaks)] {
            // A cancelled read is no failure, so it is dropped without a log line.
            if (peaks.error == QLatin1String(AudioPeakReader::cancelledError)) {
                return;
            }
            if (!peaks.error.isEmpty()) {
                qCCritical(lcMessagesAudio).noquote() << "Could not load Messages audio waveform:" << peaks.error;
                return;
            }
            const QList<qreal> samples
                = MessagesAudioWaveform::normalizedSamples(peaks.peaks, MessagesAudioWaveform::barCount);
            // Without usable peaks the placeholder stays.
            if (!samples.isEmpty()) {
                waveform_ = samples;
                Q_EMIT waveformChanged();
            }
        });
    });
}

qreal MessagesAudioPlayer::progress() const
{
    if (duration_ <= 0) {
        return 0;
    }
    const double position = audioPlayer_ ? audioPlayer_->position() : 0;
    return std::clamp(position / duration_, 0.0, 1.0);
}

void MessagesAudioPlayer::play()
{
    if (!audioPlayer_) {
        return;
    }
    MessagesAudioPlayer* active = activePlayer();
    // The other player's pause() empties the active slot, so this player must enter itself
    // afterwards.
    if (active && active != this) {
        active->pause();
    }
    // For a 10 s message, a position of 9.95 s or later starts again from 0.
    const bool restart = duration_ - messagesAudioRestartMargin <= audioPlayer_->position();
    const int requestID = ++playbackRequestID_;
    setPlaying(false, true);
    activeMessagesAudioPlayer() = this;
    if (restart) {
        audioPlayer_->setPosition(0);
    }
    const bool started = audioPlayer_->play();
    // Confirmed through the event loop, so that a pause given at once still wins.
    QMetaObject::invokeMethod(
        this, [this, player = audioPlayer_.get(), requestID, started] { confirmStart(player, requestID, started); },
        Qt::QueuedConnection);
}

void MessagesAudioPlayer::confirmStart(const AudioFilePlayer* player, int requestID, bool started)
{
    // Discards a confirmation that has been overtaken: play() makes request 1, pause() makes it 2,
    // and the queued confirmation for 1 then changes nothing.
    if (audioPlayer_.get() != player || playbackRequestID_ != requestID) {
        return;
    }
    setPlaying(started, false);
    if (!started) {
        leaveActive();
        qCCritical(lcMessagesAudio) << "Could not start Messages audio playback";
    }
}

void MessagesAudioPlayer::pause()
{
    // The new number and state come first and do not need a platform player, so a pause also
    // cancels a start still waiting for its confirmation.
    ++playbackRequestID_;
    setPlaying(false, false);
    leaveActive();
    if (audioPlayer_) {
        audioPlayer_->pause();
    }
}

void MessagesAudioPlayer::stop()
{
    pause();
    if (audioPlayer_) {
        audioPlayer_->setPosition(0);
    }
}

void MessagesAudioPlayer::seek(qreal fraction)
{
    if (!audioPlayer_ || duration_ <= 0) {
        return;
    }
    const double target = std::clamp(double(fraction), 0.0, 1.0) * duration_;
    // For 10 s, seek(1) lands on 9.99 s. The lower bound of 0 covers messages shorter than the
    // margin.
    const double latest = std::max(duration_ - messagesAudioSeekEndMargin, 0.0);
    audioPlayer_->setPosition(std::min(target, latest));
}

void MessagesAudioPlayer::endPlayback()
{
    ++playbackRequestID_;
    setPlaying(false, false);
    leaveActive();
}

void MessagesAudioPlayer::setPlaying(bool playing, bool starting)
{
    // Both flags share one signal, so it is sent when either changes and not otherwise.
    if (playing == isPlaying_ && starting == isStartingPlayback_) {
        return;
    }
    isPlaying_ = playing;
    isStartingPlayback_ = starting;
    Q_EMIT isPlayingChanged();
}

void MessagesAudioPlayer::leaveActive()
{
    // Another player may hold the slot by now, and its entry must stay.
    if (activeMessagesAudioPlayer() == this) {
        activeMessagesAudioPlayer() = nullptr;
    }
}

} // namespace larkspire
