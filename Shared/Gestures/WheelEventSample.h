#pragma once

// A Qt wheel event as the gesture trackers read it. Trackpads and other
// smooth-scrolling devices report pixel deltas (points, with scroll phases);
// notched wheels report eighths of a degree, 120 per notch.

#include "Shared/Gestures/ScrollSample.h"

class QWheelEvent;

namespace larkspire {

class WheelEventSample {
public:
    WheelEventSample() = delete;

    static ScrollSample from(const QWheelEvent& event);
};

} // namespace larkspire
