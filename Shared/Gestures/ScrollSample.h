#pragma once

// One scroll-wheel event as the gesture trackers read it, independent of Qt's
// event classes so the trackers are tested without a display.
//
// Deltas follow the desktop's convention: deltaY > 0 when the wheel turns away
// from the user; `isDirectionInverted` is set under natural scrolling. Precise
// deltas (trackpads) are in points, wheel deltas in notches (1 per detent).
// `timestamp` is in seconds.

namespace larkspire {

enum class ScrollPhase { none, mayBegin, began, changed, stationary, ended, cancelled };

struct ScrollSample {
    double deltaX = 0;
    double deltaY = 0;
    ScrollPhase phase = ScrollPhase::none;
    bool isMomentum = false;
    bool hasPreciseDeltas = false;
    bool isDirectionInverted = false;
    double timestamp = 0;
};

} // namespace larkspire
