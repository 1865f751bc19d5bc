/*
 * Counts left-right turns one sample at a time; samples must come in time order, with reset()
 * between drags. Positions 0, 40, 5, 45, 10 within 0.8 s turn at 40, 5 and 45 after swings of 40,
 * 35 and 40, and the last sample completes a shake.
 */
#include "Features/FileShelf/Basket/DragShakeDetector.h"

#include <cmath>

namespace larkspire {

bool DragShakeDetector::add(double x, double time)
{
    if (!lastX_) {
        swingStartX_ = x;
        lastX_ = x;
        return false;
    }
    const double previousX = *lastX_;
    const double delta = x - previousX;
    // A purely vertical step keeps the direction and the swing.
    if (delta == 0) {
        return false;
    }
    const double step = delta > 0 ? 1 : -1;
    if (direction_ == 0) {
        direction_ = step;
        swingStartX_ = previousX;
        lastX_ = x;
        return false;
    }
    if (step == direction_) {
        lastX_ = x;
        return false;
    }
    // The pointer turned at the previous sample.
    if (std::abs(previousX - swingStartX_) >= shortestSwing) {
        reversals_.append(time);
    }
    direction_ = step;
    swingStartX_ = previousX;
    reversals_.removeIf([time](double turnedAt) { return time - turnedAt > reversalLifetime; });
    lastX_ = x;
    if (reversals_.size() >= reversalsPerShake) {
        reversals_.clear();
        return true;
    }
    return false;
}

void DragShakeDetector::reset()
{
    lastX_.reset();
    direction_ = 0;
    reversals_.clear();
}

} // namespace larkspire
