#pragma once

// Which players the now-playing activity follows.
// Stored in the user defaults by the raw string of its case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class NowPlayingSourceFilter { any, appleMusic, spotify, youtubeMusic };

template <> struct RawValueCases<NowPlayingSourceFilter> {
    static constexpr std::array cases {
        RawValueCase {NowPlayingSourceFilter::any, u"any"},
        RawValueCase {NowPlayingSourceFilter::appleMusic, u"appleMusic"},
        RawValueCase {NowPlayingSourceFilter::spotify, u"spotify"},
        RawValueCase {NowPlayingSourceFilter::youtubeMusic, u"youtubeMusic"},
    };
};

} // namespace larkspire
