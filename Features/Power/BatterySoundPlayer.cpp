/*
 * Maps a battery sound to sound-theme names in order of preference, which play() passes to the
 * theme player it wraps.
 */
#include "BatterySoundPlayer.h"

namespace larkspire {

BatterySoundPlayer::BatterySoundPlayer(SoundFilePlayback& playback) : theme_(playback)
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

} // namespace larkspire
