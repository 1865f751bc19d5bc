#pragma once

// One discrete step per sideways two-finger trackpad swipe: `back` once the
// net travel reaches 50 points to the right, `forward` to the left, as long as
// the vertical travel stays within two thirds of it. The began phase of the
// next gesture re-arms the tracker. Mouse wheels and momentum never step.
//
//   if (auto step = tracker.process(sample, enabled, sameWindow, inside)) onSwipe(*step);

#include "Shared/Gestures/ScrollSample.h"

#include <optional>

namespace larkspire {

enum class NotchHorizontalSwipe { forward, back };

class HorizontalSwipeTracker {
public:
    static constexpr double kTriggerDistance = 50;
    static constexpr double kVerticalAllowance = 1.5;

    std::optional<NotchHorizontalSwipe> process(
        const ScrollSample& event, bool isEnabled, bool isSameWindow, bool isInside);
    // The travel step on its own: adds the deltas and reports a step at most once.
    std::optional<NotchHorizontalSwipe> add(double dx, double dy);

    bool hasFired() const { return hasFired_; }

private:
    double x_ = 0;
    double y_ = 0;
    bool hasFired_ = false;
};

} // namespace larkspire
