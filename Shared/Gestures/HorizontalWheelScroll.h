#pragma once

// Makes a vertical notched-wheel turn scroll a horizontal row sideways: 20
// points per notch, clamped to the row's ends. Trackpads, mainly horizontal
// turns, rows that do not overflow sideways by more than a point and grids
// that also overflow vertically are left alone.
//
//   if (auto x = HorizontalWheelScroll::targetOffset(sample, geometry)) { flickable.contentX = *x; consume; }

#include "Shared/Gestures/ScrollSample.h"

#include <optional>

namespace larkspire {

class HorizontalWheelScroll {
public:
    struct Geometry {
        bool hasDocument = true;
        double documentWidth = 0;
        double documentHeight = 0;
        double visibleWidth = 0;
        double visibleHeight = 0;
        double offsetX = 0;
    };

    static constexpr double kPointsPerNotch = 20;
    static constexpr double kOverflowTolerance = 1;

    // The new horizontal offset when the event scrolls the row; none to let it through.
    static std::optional<double> targetOffset(const ScrollSample& event, const Geometry& geometry);
};

} // namespace larkspire
