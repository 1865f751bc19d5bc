#pragma once

// The notch's drop targets as the drag-and-drop feature shows them: opened
// when a file drag comes near the notch, before the pointer is over it, and
// closed again once that drag has ended. Main thread only.

namespace larkspire {

class NotchDropTargeting {
public:
    virtual ~NotchDropTargeting() = default;

    virtual bool isTargeted() const = 0;
    // Opens the drop targets for the drag that approaches.
    virtual void beginTargeting() = 0;
    // Closes them after the drag ended: no longer targeted, no file dragged,
    // and the next drop-target reset is not suppressed.
    virtual void endTargeting() = 0;

protected:
    NotchDropTargeting() = default;
    NotchDropTargeting(const NotchDropTargeting&) = default;
    NotchDropTargeting& operator=(const NotchDropTargeting&) = default;
};

} // namespace larkspire
