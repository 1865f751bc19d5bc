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

bool QtMultimediaSoundFilePlayback::canRead(const QString& file) const
{
    return canPlaySounds() && SoundFileDecodeCheck::decodes(file);
}

void QtMultimediaSoundFilePlayback::play(const QString& file)
{
    if (file.isEmpty() || !canPlaySounds()) {
        return;
    }
    auto found = players_.find(file);
    if (found == players_.end()) {
        Player made {std::make_unique<QAudioOutput>(), std::make_unique<QMediaPlayer>()};
        made.player->setAudioOutput(made.output.get());
        made.player->setSource(QUrl::fromLocalFile(file));
        found = players_.emplace(file, std::move(made)).first;
    }
    QMediaPlayer& player = *found->second.player;
    if (player.playbackState() == QMediaPlayer::PlayingState) {
        player.stop();
    }
    player.play();
}

} // namespace larkspire
