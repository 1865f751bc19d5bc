#include "BatterySoundPlayer.h"

#include "Platform/SoundPlaybackSupport.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QStandardPaths>
#include <QUrl>

namespace larkspire {

BatterySoundPlayer::BatterySoundPlayer(const SoundPlaybackSupport& playback) : playback_(playback)
{
}
BatterySoundPlayer::~BatterySoundPlayer() = default;

QStringList BatterySoundPlayer::themeNames(Name name)
{
    switch (name) {
    case Name::lowBattery:
        return {QStringLiteral("battery-low"), QStringLiteral("dialog-warning")};
    case Name::fullBattery:
        break;
    }
    return {QStringLiteral("complete")};
}

QString BatterySoundPlayer::findSoundFile(const QStringList& names)
{
    for (const QString& name : names) {
        for (const char* suffix : {".oga", ".ogg"}) {
            const QString found = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                QStringLiteral("sounds/freedesktop/stereo/") + name + QLatin1String(suffix));
            if (!found.isEmpty()) {
                return found;
            }
        }
    }
    return {};
}

bool BatterySoundPlayer::isAvailable() const
{
    return playback_.canPlaySounds();
}

void BatterySoundPlayer::play(Name name)
{
    if (!isAvailable()) {
        return;
    }
    auto found = players_.find(name);
    if (found == players_.end()) {
        const QString file = findSoundFile(themeNames(name));
        if (file.isEmpty()) {
            return;
        }
        Player made {std::make_unique<QAudioOutput>(), std::make_unique<QMediaPlayer>()};
        made.player->setAudioOutput(made.output.get());
        made.player->setSource(QUrl::fromLocalFile(file));
        found = players_.emplace(name, std::move(made)).first;
    }
    QMediaPlayer& player = *found->second.player;
    if (player.playbackState() == QMediaPlayer::PlayingState) {
        player.stop();
    }
    player.play();
}

} // namespace larkspire
