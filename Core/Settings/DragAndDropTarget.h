#pragma once

// The notch's two drop zones, compared and stored by the raw string of their case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class DragAndDropTarget { airDrop, tray };

template <> struct RawValueCases<DragAndDropTarget> {
    static constexpr std::array cases {
        RawValueCase {DragAndDropTarget::airDrop, u"airDrop"},
        RawValueCase {DragAndDropTarget::tray, u"tray"},
    };
};

} // namespace larkspire
