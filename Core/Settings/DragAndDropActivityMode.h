#pragma once

// What the drag-and-drop activity offers as a drop target.
// A settings enumeration, stored by the raw string of its case.

#include "Core/Settings/StringEnumeration.h"

namespace larkspire {

enum class DragAndDropActivityMode { airDrop, tray, combined };

template <> struct StringEnumeration<DragAndDropActivityMode> : StringEnumerationCases<DragAndDropActivityMode, 3> {
    static constexpr Table cases {{{DragAndDropActivityMode::airDrop, "airDrop"},
        {DragAndDropActivityMode::tray, "tray"}, {DragAndDropActivityMode::combined, "combined"}}};
};

} // namespace larkspire
