/*
 * Looks a sound up in the data folders, remembers the result and hands the file to the playback.
 */
#include "SoundThemePlayer.h"

#include "Platform/SoundFilePlayback.h"

#include <QStandardPaths>

namespace larkspire {

SoundThemePlayer::SoundThemePlayer(SoundFilePlayback& playback) : playback_(playback)
{
}

QString SoundThemePlayer::findSoundFile(const QStringList& names)
{
    // Names outrank suffixes: for "complete", "bell" the order is complete.oga, complete.ogg,
    // bell.oga, bell.ogg.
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

bool SoundThemePlayer::isAvailable() const
{
    return playback_.canPlaySounds();
}

void SoundThemePlayer::play(const QStringList& names)
{
    if (!isAvailable()) {
        return;
    }
    auto found = files_.find(names);
    if (found == files_.end()) {
        // A miss is stored as well, so a sound installed later stays silent for this player.
        found = files_.emplace(names, findSoundFile(names)).first;
    }
    if (!found->second.isEmpty()) {
        playback_.play(found->second);
    }
}

} // namespace larkspire
