/*
 * Defines the logger lcNowPlaying under the category name larkspire.feature.nowplaying.
 */
#include "NowPlayingLog.h"

namespace larkspire {
LARKSPIRE_LOGGER(lcNowPlaying, "larkspire.feature.nowplaying")
}
