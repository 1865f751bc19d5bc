#pragma once

// The floating pill drawn on screens without a camera housing: one rounded
// rectangle over the whole rectangle, with continuous (curvature-continuous)
// corners.
//
//   QPainterPath pill = DynamicIslandShape{18}.path(QRectF(0, 0, 190, 36)); // a capsule
//
// A continuous corner blends from the straight edge into a circular arc of
// `cornerRadius` over about 1.53 radii of edge; where the rectangle has no
// room for that blend the corner is a plain circular arc (capped at half the
// shorter side), so a radius of half the height gives a capsule.

#include <QPainterPath>
#include <QRectF>

namespace larkspire {

struct DynamicIslandShape {
    qreal cornerRadius = 0;

    QPainterPath path(const QRectF& rect) const;

    qreal animatableData() const { return cornerRadius; }
    void setAnimatableData(qreal radius) { cornerRadius = radius; }

    bool operator==(const DynamicIslandShape&) const = default;
};

} // namespace larkspire
