#pragma once

// The outline of the notch surface as it is drawn AND as it takes the pointer:
// the notch shape over a camera housing, or the pill elsewhere. The surface
// paints, strokes and masks with path(); the window's input region is region()
// of the same values, so what is drawn and what takes clicks are one shape.
//
//   NotchOutline outline{.isDynamicIsland = true, .dynamicIslandCornerRadius = 19};
//   const QRectF body = NotchOutline::bodyRect(window.size(), interactiveSize, pillForm, pressScale);
//   window.setMask(outline.region(body));   // clicks outside the outline pass through
//
// The window's visible region, where the desktop cannot show translucency, is
// fillPolygon() of the values the surface draws, mapped into the window.
//
// bodyRect() is where the interactive body sits in the overlay window: centred
// at the top, 3 points down in the pill form (1 point over a camera housing),
// scaled by the press scale around its top centre.
//
// contentMaskPath() is where the shown content may draw inside a body
// rectangle: the same form 2 points inside the painted radii, inset 3 points
// on every edge of the pill, or 5 points on each side and 3 at the bottom of
// the notch shape, so no corner of the content pokes past the curve.

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QRegion>
#include <QSizeF>

namespace larkspire {

struct NotchOutline {
    bool isDynamicIsland = false;
    qreal topCornerRadius = 0;
    qreal bottomCornerRadius = 0;
    qreal dynamicIslandCornerRadius = 0;

    QPainterPath path(const QRectF& rect) const;
    // The filled outline as one polygon (the curves flattened), in the rectangle's coordinates.
    QPolygonF fillPolygon(const QRectF& rect) const;
    // Whole device pixels covering the filled outline (non-zero fill rule).
    QRegion region(const QRectF& rect, qreal devicePixelRatio = 1.0) const;

    QPainterPath contentMaskPath(const QRectF& rect) const;

    static QRectF bodyRect(QSizeF windowSize, QSizeF interactiveSize, bool isPillForm, qreal pressScale = 1.0);

    bool operator==(const NotchOutline&) const = default;
};

} // namespace larkspire
