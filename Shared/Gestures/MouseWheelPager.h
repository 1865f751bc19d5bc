#pragma once

// Turns notched mouse-wheel movement over a paged area into one page step per
// movement, at most one per cooldown. The adapter answers the questions that
// need the view tree (same window, inside the area, a nested scroller that
// takes the event) and consumes the event when told to.
//
//   const auto decision = pager.handle(sample, cooldown, context);
//   if (decision.step) onStep(*decision.step);
//   return decision.consume;   // from the window's event filter
//
// A step that falls inside the cooldown is dropped and its travel is lost.
// Deltas below one notch accumulate; a reversal in between cancels out.

#include "Shared/Gestures/ScrollSample.h"

#include <optional>

namespace larkspire {

enum class NotchMouseWheelStep { next, previous };

class MouseWheelPager {
public:
    struct Context {
        bool isSameWindow = true;
        bool isInside = true;
        // A horizontally scrollable row nested in a page took the event.
        bool didInnerRowScroll = false;
        // A nested scroller that can scroll along the event's axis keeps it.
        bool innerScrollKeepsWheel = false;
    };
    struct Decision {
        bool consume = false;
        std::optional<NotchMouseWheelStep> step;
    };

    static constexpr double kStepThreshold = 1;

    // Vertical when |deltaY| >= |deltaX| (ties are vertical).
    static bool isVerticalAxis(const ScrollSample& event);
    // `cooldown` none: paging is off and every event passes.
    Decision handle(const ScrollSample& event, std::optional<double> cooldown, const Context& context);

    double accumulated() const { return accumulated_; }

private:
    double accumulated_ = 0;
    std::optional<double> lastPageTime_;
};

} // namespace larkspire
