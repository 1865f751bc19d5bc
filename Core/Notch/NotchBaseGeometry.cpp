/*
 * Derives the notch size in steps: a scale from the screen width, a raw size for the kind of
 * screen, then the minimums, applied last so that negative user adjustments cannot undercut them.
 */
#include "Core/Notch/NotchBaseGeometry.h"

#include <algorithm>

namespace larkspire {

namespace {

// With a height of 12 the default top radius (height / 3 − 4) is still not negative.
constexpr double minimumWidth = 1;
constexpr double minimumHeight = 12;

} // namespace

NotchBaseGeometry NotchBaseGeometry::measure(
    const NotchScreenMetrics& metrics, double widthAdjustment, double heightAdjustment)
{
    // Above 1440 only 35 % of the excess counts: a width of 1920 gives s = 1.333 and a scale of
    // about 1.117. Widths below 504 stay at 0.35.
    const double s = std::max(metrics.width / 1440.0, 0.35);
    const double scale = s > 1 ? 1 + (s - 1) * 0.35 : s;
    const double correction = metrics.topInset == 0 ? -1 : 0;
    double width = 0;
    double height = 0;
    if (metrics.notchSize) {
        width = metrics.notchSize->width() + 14 * scale + widthAdjustment;
        height = metrics.notchSize->height() + heightAdjustment + correction;
    } else {
        // The pill's factor also shrinks the user's adjustment: at scale 1 an adjustment of 10
        // gives 200 for the bar but 110.5 for the pill.
        width = metrics.topInset != 0 ? 190 * scale + widthAdjustment : (120 * scale + widthAdjustment) * 0.85;
        height = heightAdjustment + 26 + correction;
    }
    return {std::max(width, minimumWidth), std::max(height, minimumHeight), scale, metrics.topInset == 0};
}

} // namespace larkspire
