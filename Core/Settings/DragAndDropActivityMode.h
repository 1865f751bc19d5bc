#pragma once

// What the drag-and-drop activity offers as a drop target.
// Stored in the user defaults by the raw string of its case.

#include "Core/Notch/RawValueEnum.h"

namespace larkspire {

enum class DragAndDropActivityMode { airDrop, tray, combined };

template <> struct RawValueCases<DragAndDropActivityMode> {
    static constexpr std::array cases {
        RawValueCase {DragAndDropActivityMode::airDrop, u"airDrop"},
        RawValueCase {DragAndDropActivityMode::tray, u"tray"},
        RawValueCase {DragAndDropActivityMode::combined, u"combined"},
    };
};

} // namespace larkspire
