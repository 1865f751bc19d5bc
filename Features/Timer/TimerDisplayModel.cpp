/*
 * Turns a timer's elapsed fraction into the compact ring's fill.
 */
#include "TimerDisplayModel.h"

#include <algorithm>

namespace larkspire {

double TimerDisplayModel::ringProgressNow() const
{
    if (remainingSecondsNow() <= 0) {
        return 1;
    }
    // An elapsed 0.01 draws 0.03 while running but 0.01 when paused; 1.2 is capped at 1.
    const double progress = std::min(elapsedFractionNow(), 1.0);
    return std::max(progress, isPaused() ? 0.0 : 0.03);
}

} // namespace larkspire
