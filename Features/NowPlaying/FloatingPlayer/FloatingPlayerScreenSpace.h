#pragma once

// The one conversion between the desktop's coordinates (Qt's virtual desktop:
// the origin at its top left, y growing downwards) and the floating player's
// placement space (the origin at the bottom left of the primary screen, y
// growing upwards), both in points. Rectangles keep their size.

#include <QPointF>
#include <QRectF>

namespace larkspire {

class FloatingPlayerScreenSpace {
public:
    // `primaryScreen`: the primary screen's frame in desktop coordinates.
    explicit FloatingPlayerScreenSpace(const QRectF& primaryScreen) : primary_(primaryScreen) { }

    QPointF toPlacement(QPointF desktop) const;
    QRectF toPlacement(const QRectF& desktop) const;
    QPointF toDesktop(QPointF placement) const;
    QRectF toDesktop(const QRectF& placement) const;

private:
    double bottom() const { return primary_.y() + primary_.height(); }

    QRectF primary_;
};

} // namespace larkspire
