/*
 * Chooses between the pill and the notch shape in path() and derives the other areas from that
 * choice. region() takes its points from fillPolygon(), which takes them from path(), while
 * contentMaskPath() builds a second outline with smaller radii and asks that one for its path.
 * bodyRect() uses no radii.
 */
#include "Shared/Shapes/NotchOutline.h"

#include "Shared/Shapes/DynamicIslandShape.h"
#include "Shared/Shapes/NotchShape.h"

#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace larkspire {

QPainterPath NotchOutline::path(const QRectF& rect) const
{
    if (isDynamicIsland) {
        return DynamicIslandShape {dynamicIslandCornerRadius}.path(rect);
    }
    return NotchShape {topCornerRadius, bottomCornerRadius}.path(rect);
}

QPainterPath NotchOutline::contentMaskPath(const QRectF& rect) const
{
    constexpr qreal radiusInset = 2;
    const auto inside = [](qreal radius) { return std::max<qreal>(radius - radiusInset, 0); };
    const NotchOutline mask {
        isDynamicIsland, inside(topCornerRadius), inside(bottomCornerRadius), inside(dynamicIslandCornerRadius)};
    const QMarginsF insets = isDynamicIsland ? QMarginsF(3, 3, 3, 3) : QMarginsF(5, 0, 5, 3);
    // A 200 by 40 notch body gives (5, 0, 190, 37); one 10 wide or less leaves no width and gets
    // the empty path.
    const QRectF masked = rect.marginsRemoved(insets);
    if (masked.width() <= 0 || masked.height() <= 0) {
        return {};
    }
    return mask.path(masked);
}

QRegion NotchOutline::region(const QRectF& rect, qreal devicePixelRatio) const
{
    if (rect.isEmpty() || !std::isfinite(devicePixelRatio) || devicePixelRatio <= 0) {
        return {};
    }
    // Scaled before toPolygon() rounds each point to a whole number: at a ratio of 1.5, an edge at
    // 3 reaches 4.5 first.
    const QPolygonF polygon = QTransform::fromScale(devicePixelRatio, devicePixelRatio).map(fillPolygon(rect));
    return QRegion(polygon.toPolygon(), Qt::WindingFill);
}

QPolygonF NotchOutline::fillPolygon(const QRectF& rect) const
{
    QPainterPath filled = path(rect);
    filled.closeSubpath();
    filled.setFillRule(Qt::WindingFill);
    return filled.toFillPolygon();
}

QRectF NotchOutline::bodyRect(QSizeF windowSize, QSizeF interactiveSize, bool isPillForm, qreal pressScale)
{
    const qreal scale = std::isfinite(pressScale) && pressScale > 0 ? pressScale : 1.0;
    const qreal width = std::max<qreal>(interactiveSize.width(), 0) * scale;
    const qreal height = std::max<qreal>(interactiveSize.height(), 0) * scale;
    const qreal top = isPillForm ? 3.0 : 1.0;
    // A 200 wide body at scale 1.1 in a 400 wide window is 220 wide and starts at 90; the top
    // ignores the scale.
    return {(windowSize.width() - width) / 2, top, width, height};
}

} // namespace larkspire
