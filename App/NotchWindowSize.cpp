/*
 * Turns notch sizes into window sizes in whole steps. Growth is taken at once, while shrinking
 * waits until the drawn size is within half a point of the target.
 */
#include "App/NotchWindowSize.h"

#include <algorithm>
#include <cmath>

namespace larkspire {

namespace {

double lengthOrZero(double length)
{
    // NaN, infinite and negative lengths become 0, keeping the integer conversion below defined
    // for them.
    return std::isfinite(length) ? std::max(length, 0.0) : 0.0;
}

int roundUpToStep(double length)
{
    return static_cast<int>(std::ceil(length / NotchWindowSize::step)) * NotchWindowSize::step;
}

bool isSettled(QSizeF target, QSizeF drawn)
{
    return std::abs(target.width() - drawn.width()) < 0.5 && std::abs(target.height() - drawn.height()) < 0.5;
}

} // namespace

QSize NotchWindowSize::needed(QSizeF notchSize)
{
    // A 200 by 32 notch needs 264 by 67, which the steps raise to 272 by 80.
    return {roundUpToStep(lengthOrZero(notchSize.width()) + 2 * sideRoom),
        roundUpToStep(topGap + lengthOrZero(notchSize.height()) + bottomRoom)};
}

QSize NotchWindowSize::next(QSize current, QSizeF target, QSizeF drawn)
{
    const QSize need = needed(target.expandedTo(drawn));
    return isSettled(target, drawn) ? need : need.expandedTo(current);
}

QSize NotchWindowSize::enclosing(QSize current, const QRegion& shown, QSizeF target, QSizeF drawn)
{
    const QRect bounds = shown.boundingRect();
    if (bounds.isEmpty()) {
        return current;
    }
    // The window stays centred on the notch: as wide on either side of its middle.
    const double middle = current.width() / 2.0;
    // The farther side counts for both: in a window 512 wide, content from 100 to 400 reaches 156
    // and 144 from the middle, so 312 is needed and 320 taken.
    const double half = std::max(middle - bounds.left(), bounds.left() + bounds.width() - middle);
    const QSize need(roundUpToStep(2 * half), roundUpToStep(bounds.top() + bounds.height()));
    return isSettled(target, drawn) ? need : need.expandedTo(current);
}

QSize NotchWindowSize::holding(QSize size, const QRect& accessory)
{
    if (accessory.isEmpty()) {
        return size;
    }
    return size.expandedTo(QSize(size.width(), roundUpToStep(accessory.top() + accessory.height())));
}

} // namespace larkspire
