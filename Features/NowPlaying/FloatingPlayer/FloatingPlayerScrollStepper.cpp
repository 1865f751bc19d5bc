/*
 * Sums scroll travel until it reaches a threshold, then asks FloatingPlayerForms for the
 * neighbouring form. The caller passes the current form and applies the result, as only the
 * gesture's state is kept here.
 */
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerScrollStepper.h"

#include <cmath>

namespace larkspire {

bool FloatingPlayerScrollStepper::beginsGesture(const ScrollSample& event) const
{
    if (event.phase == ScrollPhase::began || event.phase == ScrollPhase::mayBegin) {
        return true;
    }
    // Wheel events never start a gesture through this test, so fractions of a notch add up across
    // pauses; the first precise event always does.
    return event.hasPreciseDeltas && event.phase == ScrollPhase::none && !event.isMomentum
        && (!lastPreciseTimestamp_ || event.timestamp - *lastPreciseTimestamp_ > gesturePause);
}

std::optional<FloatingPlayerForm> FloatingPlayerScrollStepper::step(
    const ScrollSample& event, FloatingPlayerForm current)
{
    if (beginsGesture(event)) {
        accumulator_ = 0;
        didStepThisScroll_ = false;
    }
    if (event.hasPreciseDeltas) {
        lastPreciseTimestamp_ = event.timestamp;
    }
    if (didStepThisScroll_) {
        if (event.phase == ScrollPhase::ended || event.phase == ScrollPhase::cancelled) {
            didStepThisScroll_ = false;
        }
        return std::nullopt;
    }
    accumulator_ += event.isDirectionInverted ? -event.deltaY : event.deltaY;
    const double threshold = event.hasPreciseDeltas ? preciseStep : wheelStep;
    if (std::abs(accumulator_) < threshold) {
        return std::nullopt;
    }
    const bool grows = accumulator_ > 0;
    // Travel past the threshold is dropped: deltas of 10, 10 and 8 make 28 and one step, with no 4
    // carried over.
    accumulator_ = 0;
    if (event.hasPreciseDeltas) {
        didStepThisScroll_ = true;
    }
    return grows ? FloatingPlayerForms::larger(current) : FloatingPlayerForms::smaller(current);
}

} // namespace larkspire
