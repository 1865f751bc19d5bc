#pragma once

// Where the basket opens and how far it may grow, in the desktop's
// coordinates (y down): centred under the pointer, pushed inside the visible
// area of the pointer's screen with an 8 pt margin and shrunk to fit a screen
// smaller than itself; resized from its bottom-right grip with the top-left
// corner kept, never below its minimum and no further than the visible area's
// right and bottom edges (unless that limit is below the minimum).

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace larkspire {

struct BasketPlacement {
    static constexpr QSizeF minimumSize {388, 284};
    static constexpr double screenMargin = 8;

    struct Display {
        QRectF frame;
        QRectF visibleFrame;
    };

    // The visible frame of the first display whose frame, grown by 1 pt, holds the point, else of the first display.
    static std::optional<QRectF> visibleFrame(QPointF point, const QList<Display>& displays);
    static QRectF frame(QPointF centre, QSizeF size, const QList<QRectF>& screens);
    // The frame after the grip moved (dx, dy) from where it was pressed on a window of `start`.
    static QRectF resized(const QRectF& start, double dx, double dy, const QRectF& visibleFrame);
};

} // namespace larkspire
