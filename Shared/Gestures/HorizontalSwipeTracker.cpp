/*
 * Adds up the deltas of one trackpad gesture and reports a sideways step once, then stays silent
 * until the next gesture's began phase resets it.
 */
#include "Shared/Gestures/HorizontalSwipeTracker.h"

#include <cmath>

namespace larkspire {

std::optional<NotchHorizontalSwipe> HorizontalSwipeTracker::process(
    const ScrollSample& event, bool isEnabled, bool isSameWindow, bool isInside)
{
    // A rejected event changes nothing, so a began phase outside the area does not re-arm the
    // tracker.
    if (!isEnabled || !event.hasPreciseDeltas || !isSameWindow || !isInside) {
        return std::nullopt;
    }
    if (event.phase == ScrollPhase::began) {
        *this = HorizontalSwipeTracker();
    }
    if (event.isMomentum || event.phase == ScrollPhase::none) {
        return std::nullopt;
    }
    // Deltas as reported: the step follows the fingers' physical direction.
    return add(event.deltaX, event.deltaY);
}

std::optional<NotchHorizontalSwipe> HorizontalSwipeTracker::add(double dx, double dy)
{
    if (hasFired_) {
        return std::nullopt;
    }
    x_ += dx;
    y_ += dy;
    // With 60 across, 40 down passes (40 * 1.5 = 60) and 41 does not (61.5).
    if (std::abs(x_) >= kTriggerDistance && std::abs(y_) * kVerticalAllowance <= std::abs(x_)) {
        hasFired_ = true;
        return x_ > 0 ? NotchHorizontalSwipe::back : NotchHorizontalSwipe::forward;
    }
    return std::nullopt;
}

} // namespace larkspire
