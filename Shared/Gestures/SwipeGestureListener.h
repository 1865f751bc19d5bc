#pragma once

// What the dismiss-and-restore gestures (trackpad swipe, mouse drag) report:
// stretch feedback while the gesture previews its action, and the action itself.
// The notch adapters forward these to the view model; tests record them.

#include "Core/Notch/SwipeInteraction.h"

namespace larkspire {

class SwipeGestureListener {
public:
    virtual ~SwipeGestureListener() = default;

    // Progress is travel / 60 points, not clamped above 1.
    virtual void swipeStretchChanged(SwipeInteraction interaction, double progress) = 0;
    virtual void swipeStretchReset() = 0;
    // Dismiss (fingers or mouse moved up) and restore (down).
    virtual void swipeUp() = 0;
    virtual void swipeDown() = 0;
};

} // namespace larkspire
