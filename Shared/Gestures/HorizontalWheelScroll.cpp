/*
 * Computes where one notched vertical wheel event should move a horizontal row, or none when the
 * event is not the row's.
 */
#include "Shared/Gestures/HorizontalWheelScroll.h"

#include <algorithm>
#include <cmath>

namespace larkspire {

std::optional<double> HorizontalWheelScroll::targetOffset(const ScrollSample& event, const Geometry& geometry)
{
    if (event.hasPreciseDeltas || !(std::abs(event.deltaX) < std::abs(event.deltaY)) || !geometry.hasDocument) {
        return std::nullopt;
    }
    if (!(geometry.visibleWidth + kOverflowTolerance < geometry.documentWidth)) {
        return std::nullopt;
    }
    if (geometry.visibleHeight + kOverflowTolerance < geometry.documentHeight) {
        return std::nullopt;
    }
    const double maxOffset = geometry.documentWidth - geometry.visibleWidth;
    // From offset 30, a deltaY of 2 gives 30 - 40 = -10, clamped to 0; a deltaY of -2 gives 70 if
    // maxOffset allows it.
    const double x = geometry.offsetX - kPointsPerNotch * event.deltaY;
    return std::clamp(x, 0.0, maxOffset);
}

} // namespace larkspire
