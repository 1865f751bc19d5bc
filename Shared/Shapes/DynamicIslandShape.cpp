#include "Shared/Shapes/DynamicIslandShape.h"

#include <QPointF>

#include <algorithm>
#include <cmath>

namespace larkspire {

namespace {

// A continuous corner in units of the radius: two cubic segments from the
// straight edge to the 45-degree point of the circular arc and on to the next
// edge. Curvature is 0 where a segment leaves the edge and 1/r at the 45-degree
// point, so the outline has no curvature jump anywhere.
constexpr qreal kBlendExtent = 1.528665; // edge length the corner takes, in radii
constexpr qreal kArcPoint = 1.0 - 0.70710678; // 45-degree point, measured from both edges
constexpr qreal kInnerControl = 2.0 * kArcPoint; // second control point on the edge
constexpr qreal kOuterControl = kInnerControl + 0.36396; // first control point on the edge

// (p, q): p back along the incoming edge from the corner, q along the outgoing edge.
QPointF cornerPoint(QPointF corner, QPointF incoming, QPointF outgoing, qreal p, qreal q)
{
    return corner - incoming * p + outgoing * q;
}

void addContinuousCorner(QPainterPath& path, QPointF corner, QPointF incoming, QPointF outgoing, qreal r)
{
    auto at = [&](qreal p, qreal q) { return cornerPoint(corner, incoming, outgoing, p * r, q * r); };
    path.lineTo(at(kBlendExtent, 0));
    path.cubicTo(at(kOuterControl, 0), at(kInnerControl, 0), at(kArcPoint, kArcPoint));
    path.cubicTo(at(0, kInnerControl), at(0, kOuterControl), at(0, kBlendExtent));
}

} // namespace

QPainterPath DynamicIslandShape::path(const QRectF& rect) const
{
    QPainterPath outline;
    const qreal shorterHalf = std::min(rect.width(), rect.height()) / 2;
    const qreal radius = std::isfinite(cornerRadius) ? std::max<qreal>(cornerRadius, 0) : 0;
    if (shorterHalf <= 0) {
        outline.addRect(rect);
        return outline;
    }
    if (radius * kBlendExtent > shorterHalf) {
        // No room for the blend: circular corners, at most a capsule.
        const qreal circular = std::min(radius, shorterHalf);
        outline.addRoundedRect(rect, circular, circular);
        return outline;
    }

    const QPointF right(1, 0);
    const QPointF down(0, 1);
    outline.moveTo(rect.left() + radius * kBlendExtent, rect.top());
    addContinuousCorner(outline, rect.topRight(), right, down, radius);
    addContinuousCorner(outline, rect.bottomRight(), down, -right, radius);
    addContinuousCorner(outline, rect.bottomLeft(), -right, -down, radius);
    addContinuousCorner(outline, rect.topLeft(), -down, right, radius);
    outline.closeSubpath();
    return outline;
}

} // namespace larkspire
