#pragma once

// A drag pasteboard that never sees a drag: its count never changes and it
// offers nothing.

#include "Platform/DragPasteboard.h"

namespace larkspire {

class InactiveDragPasteboard final : public DragPasteboard {
public:
    qint64 changeCount() override { return 0; }
    Offer currentOffer() override { return {}; }
};

} // namespace larkspire
