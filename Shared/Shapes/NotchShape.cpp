/*
 * Traces the notch from its top left end down, across the bottom and up to the top right, each
 * curve using the corner it rounds as its control point.
 */
#include "Shared/Shapes/NotchShape.h"

namespace larkspire {

QPainterPath NotchShape::path(const QRectF& rect) const
{
    const qreal t = topCornerRadius;
    const qreal b = bottomCornerRadius;
    const qreal minX = rect.left();
    const qreal maxX = rect.right();
    const qreal minY = rect.top();
    const qreal maxY = rect.bottom();

    QPainterPath outline;
    outline.moveTo(minX, minY);
    // With radii 10 and 8 on 200 by 40, the sides run at x 10 and 190.
    outline.quadTo(minX + t, minY, minX + t, minY + t);
    outline.lineTo(minX + t, maxY - b);
    outline.quadTo(minX + t, maxY, minX + t + b, maxY);
    outline.lineTo(maxX - t - b, maxY);
    outline.quadTo(maxX - t, maxY, maxX - t, maxY - b);
    outline.lineTo(maxX - t, minY + t);
    outline.quadTo(maxX - t, minY, maxX, minY);
    return outline;
}

} // namespace larkspire
