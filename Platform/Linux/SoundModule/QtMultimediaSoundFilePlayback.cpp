/*
 * Plays sound files through media players kept in a map by file name. play() and playRepeating()
 * differ only in the loop count they give start(), which finds or makes the file's player and
 * starts it. Different files can sound together, while a file already playing starts over. A
 * player's end of media is passed to the ended_ handler with its file name.
 */
#include "Platform/Linux/SoundModule/QtMultimediaSoundFilePlayback.h"

#include "Platform/Linux/SoundModule/SoundFileDecodeCheck.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace larkspire {

QtMultimediaSoundFilePlayback::QtMultimediaSoundFilePlayback() = default;
QtMultimediaSoundFilePlayback::~QtMultimediaSoundFilePlayback() = default;

bool QtMultimediaSoundFilePlayback::canPlaySounds() const
{
    return support_.canPlaySounds();
}

void QtMultimediaSoundFilePlayback::checkReadable(
    const QString& file, QObject* context, std::function<void(bool)> done) const
{
    // Without the GStreamer elements no decoder may be made, so the base class answers instead.
    if (!canPlaySounds()) {
        SoundFilePlayback::checkReadable(file, context, std::move(done));
        return;
    }
    SoundFileDecodeCheck::check(file, context, std::move(done));
}

void QtMultimediaSoundFilePlayback::play(const QString& file)
{
    start(file, 1);
}

void QtMultimediaSoundFilePlayback::playRepeating(const QString& file)
{
    start(file, QMediaPlayer::Infinite);
}

void QtMultimediaSoundFilePlayback::stop()
{
    // The players stay in the map, ready for the next play.
    for (auto& [file, made] : players_) {
        made.player->stop();
    }
}

void QtMultimediaSoundFilePlayback::setPlaybackEndedHandler(std::function<void(const QString& file)> handler)
{
    ended_ = std::move(handler);
}

void QtMultimediaSoundFilePlayback::start(const QString& file, int loops)
{
    if (file.isEmpty() || !canPlaySounds()) {
        return;
    }
    auto found = players_.find(file);
    if (found == players_.end()) {
        Player made {std::make_unique<QAudioOutput>(), std::make_unique<QMediaPlayer>()};
        made.player->setAudioOutput(made.output.get());
        made.player->setSource(QUrl::fromLocalFile(file));
        QObject::connect(made.player.get(), &QMediaPlayer::mediaStatusChanged, made.player.get(),
            [this, file](QMediaPlayer::MediaStatus status) {
                // ended_ is looked up when the sound ends, so a handler set later also serves
                // players made earlier.
                if (status == QMediaPlayer::EndOfMedia && ended_) {
                    ended_(file);
                }
            });
        // Moving the pair moves only the pointers: the output and player stay where they are, and
        // the links between them hold.
        found = players_.emplace(file, std::move(made)).first;
    }
    QMediaPlayer& player = *found->second.player;
    // play() on a playing player would not go back to the start.
    if (player.playbackState() == QMediaPlayer::PlayingState) {
        player.stop();
    }
    // Set on every start, since the same player may last have been used with another loop count.
    player.setLoops(loops);
    player.play();
}

} // namespace larkspire
