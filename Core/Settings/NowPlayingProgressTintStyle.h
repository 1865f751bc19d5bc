#pragma once

// The colour of the now-playing progress bar; `defaultTint` is stored as "default".
// Stored in the user defaults by the raw string of its case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class NowPlayingProgressTintStyle { defaultTint, artwork, systemAccent };

template <> struct RawValueCases<NowPlayingProgressTintStyle> {
    static constexpr std::array cases {
        RawValueCase {NowPlayingProgressTintStyle::defaultTint, u"default"},
        RawValueCase {NowPlayingProgressTintStyle::artwork, u"artwork"},
        RawValueCase {NowPlayingProgressTintStyle::systemAccent, u"systemAccent"},
    };
};

} // namespace larkspire
