/*
 * Loads one local file into a QMediaPlayer and turns the player's signals into the two callbacks
 * given to load(). Every outcome of loading goes through reportLoaded(), where the first one wins,
 * while the end of the media goes straight to onFinished_. Without the needed GStreamer elements
 * player_ stays null, so the other methods check for it or for isLoaded_, which is set only once
 * the media has loaded.
 */
#include "Platform/Linux/SoundModule/QtMultimediaAudioFilePlayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QMetaObject>
#include <QUrl>

namespace larkspire {

QtMultimediaAudioFilePlayer::QtMultimediaAudioFilePlayer() = default;
QtMultimediaAudioFilePlayer::~QtMultimediaAudioFilePlayer() = default;

void QtMultimediaAudioFilePlayer::load(const QString& file,
    std::function<void(bool isPlayable, const QString& error)> onLoaded, std::function<void()> onFinished)
{
    onLoaded_ = std::move(onLoaded);
    onFinished_ = std::move(onFinished);
    if (!support_.canPlaySounds()) {
        const QString missing = GStreamerSoundPlaybackSupport::missingElements().join(u", ");
        // Queued, so that this answer comes after load() has returned.
        QMetaObject::invokeMethod(
            &context_, [this, missing] { reportLoaded(false, QStringLiteral("GStreamer lacks ") + missing); },
            Qt::QueuedConnection);
        return;
    }
    // The player holds a bare pointer to the output. output_ is declared before player_, so it is
    // destroyed after it.
    output_ = std::make_unique<QAudioOutput>();
    player_ = std::make_unique<QMediaPlayer>();
    player_->setAudioOutput(output_.get());
    QObject::connect(
        player_.get(), &QMediaPlayer::mediaStatusChanged, &context_, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::LoadedMedia) {
                isLoaded_ = true;
                reportLoaded(true, QString());
            } else if (status == QMediaPlayer::InvalidMedia) {
                reportLoaded(false, player_->errorString());
            } else if (status == QMediaPlayer::EndOfMedia) {
                onFinished_();
            }
        });
    // An error after a successful load is dropped by reportLoaded(); play() notices it through the
    // player's error().
    QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, &context_,
        [this](QMediaPlayer::Error, const QString& message) { reportLoaded(false, message); });
    // An empty file is no audio; GStreamer would wait on it for its type.
    if (QFileInfo(file).size() == 0) {
        // The player exists by now but gets no source, so isLoaded_ stays false and play()
        // refuses.
        QMetaObject::invokeMethod(
            &context_, [this] { reportLoaded(false, QStringLiteral("The file is empty")); }, Qt::QueuedConnection);
        return;
    }
    player_->setSource(QUrl::fromLocalFile(file));
}

void QtMultimediaAudioFilePlayer::reportLoaded(bool isPlayable, const QString& error)
{
    if (hasReported_) {
        return;
    }
    hasReported_ = true;
    onLoaded_(isPlayable, error);
}

double QtMultimediaAudioFilePlayer::duration() const
{
    return player_ ? double(player_->duration()) / 1000.0 : 0.0;
}

double QtMultimediaAudioFilePlayer::position() const
{
    return player_ ? double(player_->position()) / 1000.0 : 0.0;
}

void QtMultimediaAudioFilePlayer::setPosition(double seconds)
{
    if (player_) {
        // Qt counts whole milliseconds and the cast cuts off the rest: 1.2506 seconds become 1250.
        player_->setPosition(qint64(seconds * 1000.0));
    }
}

bool QtMultimediaAudioFilePlayer::play()
{
    // isLoaded_ is tested first because it implies that player_ exists.
    if (!isLoaded_ || player_->error() != QMediaPlayer::NoError) {
        return false;
    }
    player_->play();
    // Catches only a failure the player knows of at once.
    return player_->error() == QMediaPlayer::NoError;
}

void QtMultimediaAudioFilePlayer::pause()
{
    if (player_) {
        player_->pause();
    }
}

} // namespace larkspire
