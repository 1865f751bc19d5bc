#include "BatterySoundPlayer.h"

#include "Platform/SoundFilePlayback.h"

#include <QStandardPaths>

namespace larkspire {

BatterySoundPlayer::BatterySoundPlayer(SoundFilePlayback& playback) : playback_(playback)
{
}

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
    auto found = files_.find(name);
    if (found == files_.end()) {
        found = files_.emplace(name, findSoundFile(themeNames(name))).first;
    }
    if (!found->second.isEmpty()) {
        playback_.play(found->second);
    }
}

} // namespace larkspire
