#pragma once

// The colour of the now-playing progress bar; `defaultTint` is stored as "default".
// A settings enumeration, stored by the raw string of its case.

#include "Core/Settings/StringEnumeration.h"

namespace larkspire {

enum class NowPlayingProgressTintStyle { defaultTint, artwork, systemAccent };

template <>
struct StringEnumeration<NowPlayingProgressTintStyle> : StringEnumerationCases<NowPlayingProgressTintStyle, 3> {
    static constexpr Table cases {
        {{NowPlayingProgressTintStyle::defaultTint, "default"}, {NowPlayingProgressTintStyle::artwork, "artwork"},
            {NowPlayingProgressTintStyle::systemAccent, "systemAccent"}}};
};

} // namespace larkspire
