/*
 * Flips y about the primary screen's bottom edge and shifts x by its left edge, with the same
 * formula for y in both directions.
 */
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerScreenSpace.h"

namespace larkspire {

QPointF FloatingPlayerScreenSpace::toPlacement(QPointF desktop) const
{
    return {desktop.x() - primary_.x(), bottom() - desktop.y()};
}

QRectF FloatingPlayerScreenSpace::toPlacement(const QRectF& desktop) const
{
    // The flip turns the lower desktop edge into the origin: with a 1080-high primary screen at 0,
    // y 40 and height 100 become y 940.
    return {desktop.x() - primary_.x(), bottom() - (desktop.y() + desktop.height()), desktop.width(), desktop.height()};
}

QPointF FloatingPlayerScreenSpace::toDesktop(QPointF placement) const
{
    return {placement.x() + primary_.x(), bottom() - placement.y()};
}

QRectF FloatingPlayerScreenSpace::toDesktop(const QRectF& placement) const
{
    return {placement.x() + primary_.x(), bottom() - (placement.y() + placement.height()), placement.width(),
        placement.height()};
}

} // namespace larkspire
