/*
 * Pure geometry without any window: one function picks the screen, one fits the opening frame into
 * it, and one limits a resize.
 */
#include "Features/FileShelf/Basket/BasketPlacement.h"

#include <algorithm>

namespace larkspire {

namespace {

bool basketScreenHolds(const QRectF& screen, QPointF point)
{
    // The edges count as inside after growing, so a screen spanning 0 to 1920 holds x = 1921.
    // Where neighbours both hold a point, the first in the list wins.
    const QRectF grown = screen.adjusted(-1, -1, 1, 1);
    return point.x() >= grown.left() && point.x() <= grown.right() && point.y() >= grown.top()
        && point.y() <= grown.bottom();
}

} // namespace

std::optional<QRectF> BasketPlacement::visibleFrame(QPointF point, const QList<Display>& displays)
{
    if (displays.isEmpty()) {
        return std::nullopt;
    }
    for (const Display& display : displays) {
        if (basketScreenHolds(display.frame, point)) {
            return display.visibleFrame;
        }
    }
    return displays.first().visibleFrame;
}

QRectF BasketPlacement::frame(QPointF centre, QSizeF size, const QList<QRectF>& screens)
{
    QRectF frame(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
    if (screens.isEmpty()) {
        return frame;
    }
    const auto holding
        = std::ranges::find_if(screens, [centre](const QRectF& screen) { return basketScreenHolds(screen, centre); });
    const QRectF screen = holding != screens.end() ? *holding : screens.first();
    // The floor of 1 keeps the size positive on a screen narrower than both margins.
    const double width = std::min(size.width(), std::max(screen.width() - 2 * screenMargin, 1.0));
    const double height = std::min(size.height(), std::max(screen.height() - 2 * screenMargin, 1.0));
    // On a screen from 0 to 1920 with the pointer at 1900, a width of 388 would start at 1706 and
    // is pulled back to 1524, which is 1920 - 388 - 8.
    const double x = std::min(std::max(frame.x(), screen.left() + screenMargin), screen.right() - width - screenMargin);
    const double y
        = std::min(std::max(frame.y(), screen.top() + screenMargin), screen.bottom() - height - screenMargin);
    return {x, y, width, height};
}

QRectF BasketPlacement::resized(const QRectF& start, double dx, double dy, const QRectF& visibleFrame)
{
    // With the left edge at 1500 and the area ending at 1920, 388 + 100 is cut to 420. From 1600
    // only 320 would fit, so the minimum of 388 wins.
    const double width = std::min(std::max(start.width() + dx, minimumSize.width()),
        std::max(visibleFrame.right() - start.left(), minimumSize.width()));
    const double height = std::min(std::max(start.height() + dy, minimumSize.height()),
        std::max(visibleFrame.bottom() - start.top(), minimumSize.height()));
    return {start.left(), start.top(), width, height};
}

} // namespace larkspire
