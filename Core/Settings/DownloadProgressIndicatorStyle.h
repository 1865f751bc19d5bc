#pragma once

// How download progress is drawn.
// Stored in the user defaults by the raw string of its case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class DownloadProgressIndicatorStyle { percent, circle };

template <> struct RawValueCases<DownloadProgressIndicatorStyle> {
    static constexpr std::array cases {
        RawValueCase {DownloadProgressIndicatorStyle::percent, u"percent"},
        RawValueCase {DownloadProgressIndicatorStyle::circle, u"circle"},
    };
};

} // namespace larkspire
