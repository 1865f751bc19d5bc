/*
 * Hands both QML calls to PlayerTimeText, so the two forms differ only in how they pad minutes.
 */
#include "Features/NowPlaying/PlayerTimes.h"

#include "Features/NowPlaying/PlayerTimeText.h"

namespace larkspire {

QString PlayerTimes::padded(double seconds) const
{
    return PlayerTimeText::text(seconds, PlayerTimeText::Minutes::padded);
}

QString PlayerTimes::unpadded(double seconds) const
{
    return PlayerTimeText::text(seconds, PlayerTimeText::Minutes::unpadded);
}

} // namespace larkspire
