#pragma once

// The outline drawn over a camera housing: the top corners flare outward along
// the top edge of the screen, the bottom corners are rounded.
//
//   QPainterPath outline = NotchShape{10, 8}.path(QRectF(0, 0, 200, 40));
//
// The subpath is left open along the top edge: filling closes it there, a
// stroke draws flares, sides and bottom only. The visible body is therefore
// `topCornerRadius` narrower on each side than the rectangle. Radii are used
// as given (no clamping), so radii larger than the rectangle cross the sides.

#include <QPainterPath>
#include <QRectF>

#include <utility>

namespace larkspire {

struct NotchShape {
    qreal topCornerRadius = 0;
    qreal bottomCornerRadius = 0;

    QPainterPath path(const QRectF& rect) const;

    // The pair the surface interpolates when the shown content changes its radii.
    std::pair<qreal, qreal> animatableData() const { return {topCornerRadius, bottomCornerRadius}; }
    void setAnimatableData(std::pair<qreal, qreal> radii)
    {
        topCornerRadius = radii.first;
        bottomCornerRadius = radii.second;
    }

    bool operator==(const NotchShape&) const = default;
};

} // namespace larkspire
