#pragma once

// How download progress is drawn.
// A settings enumeration, stored by the raw string of its case.

#include "Core/Settings/StringEnumeration.h"

namespace larkspire {

enum class DownloadProgressIndicatorStyle { percent, circle };

template <>
struct StringEnumeration<DownloadProgressIndicatorStyle> : StringEnumerationCases<DownloadProgressIndicatorStyle, 2> {
    static constexpr Table cases {
        {{DownloadProgressIndicatorStyle::percent, "percent"}, {DownloadProgressIndicatorStyle::circle, "circle"}}};
};

} // namespace larkspire
