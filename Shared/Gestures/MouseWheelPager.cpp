/*
 * Sums notched wheel travel into page steps spaced by a cooldown, leaving the sum untouched by
 * events it rejects or an inner scroller takes.
 */
#include "Shared/Gestures/MouseWheelPager.h"

#include <cmath>

namespace larkspire {

bool MouseWheelPager::isVerticalAxis(const ScrollSample& event)
{
    return std::abs(event.deltaY) >= std::abs(event.deltaX);
}

MouseWheelPager::Decision MouseWheelPager::handle(
    const ScrollSample& event, std::optional<double> cooldown, const Context& context)
{
    if (!cooldown || event.hasPreciseDeltas || !context.isSameWindow || !context.isInside) {
        return {};
    }
    if (context.didInnerRowScroll) {
        return {.consume = true, .step = std::nullopt};
    }
    if (context.innerScrollKeepsWheel) {
        return {};
    }

    // The same physical movement gives the same sign under both scrolling directions.
    const double dx = event.isDirectionInverted ? event.deltaX : -event.deltaX;
    const double dy = event.isDirectionInverted ? event.deltaY : -event.deltaY;
    // The larger axis counts alone; with no inversion, a deltaY of -0.5 twice makes 1 and gives
    // next.
    accumulated_ += std::abs(event.deltaY) < std::abs(event.deltaX) ? dx : dy;

    Decision decision {.consume = true, .step = std::nullopt};
    if (std::abs(accumulated_) >= kStepThreshold) {
        const NotchMouseWheelStep step = accumulated_ <= 0 ? NotchMouseWheelStep::previous : NotchMouseWheelStep::next;
        // Cleared before the cooldown test, so a dropped step leaves no travel behind.
        accumulated_ = 0;
        // The first step needs no wait, and a dropped one does not extend the cooldown.
        if (!lastPageTime_ || event.timestamp - *lastPageTime_ >= *cooldown) {
            lastPageTime_ = event.timestamp;
            decision.step = step;
        }
    }
    return decision;
}

} // namespace larkspire
