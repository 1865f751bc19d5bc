#pragma once

// Which players the now-playing activity follows.
// A settings enumeration, stored by the raw string of its case.

#include "Core/Settings/StringEnumeration.h"

namespace larkspire {

enum class NowPlayingSourceFilter { any, appleMusic, spotify, youtubeMusic };

template <> struct StringEnumeration<NowPlayingSourceFilter> : StringEnumerationCases<NowPlayingSourceFilter, 4> {
    static constexpr Table cases {
        {{NowPlayingSourceFilter::any, "any"}, {NowPlayingSourceFilter::appleMusic, "appleMusic"},
            {NowPlayingSourceFilter::spotify, "spotify"}, {NowPlayingSourceFilter::youtubeMusic, "youtubeMusic"}}};
};

} // namespace larkspire
