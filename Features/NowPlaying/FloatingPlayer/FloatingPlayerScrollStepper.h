#pragma once

// Turns vertical scrolling over the floating player into form steps: one step
// per trackpad gesture once its travel reaches 24 points, one per wheel notch;
// up makes the player larger, down smaller, and the ends never wrap.
//
// A gesture begins with its began (or may-begin) event. Qt on X11 reports
// trackpad scrolling without phases; there a pause of more than 0.3 s between
// precise events begins the next gesture.

#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerForm.h"
#include "Shared/Gestures/ScrollSample.h"

#include <optional>

namespace larkspire {

class FloatingPlayerScrollStepper {
public:
    static constexpr double preciseStep = 24;
    static constexpr double wheelStep = 1;
    static constexpr double gesturePause = 0.3;

    // The form `current` steps to; none when the event steps nothing (or it
    // steps at an end of the range, which the event consumes all the same).
    std::optional<FloatingPlayerForm> step(const ScrollSample& event, FloatingPlayerForm current);

private:
    bool beginsGesture(const ScrollSample& event) const;

    double accumulator_ = 0;
    bool didStepThisScroll_ = false;
    std::optional<double> lastPreciseTimestamp_;
};

} // namespace larkspire
