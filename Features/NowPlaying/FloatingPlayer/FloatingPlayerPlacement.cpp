/*
 * Pure geometry for placing the player: it converts between the panel's frame and the player's
 * rect inside it, finds the screen a rect belongs to, snaps a rect to the edges, picks the corner
 * it points to and tests a drop against the notch. Nothing is kept between calls. As y grows
 * upwards, QRectF's own top() is a rect's lower edge here, so the helpers below name the edges
 * instead.
 */
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerPlacement.h"

#include <QLineF>

#include <algorithm>

namespace larkspire {

namespace {

// Placement space grows upwards: a rect's y is its bottom edge.
double minY(const QRectF& rect)
{
    return rect.y();
}

double maxY(const QRectF& rect)
{
    return rect.y() + rect.height();
}

double maxX(const QRectF& rect)
{
    return rect.x() + rect.width();
}

// Edges at the minimum belong to the rect, those at the maximum to its neighbour.
bool holds(const QRectF& rect, QPointF point)
{
    return point.x() >= rect.x() && point.x() < maxX(rect) && point.y() >= minY(rect) && point.y() < maxY(rect);
}

} // namespace

QRectF FloatingPlayerPlacement::contentRect(
    const QRectF& panelFrame, FloatingPlayerAlignment alignment, QSizeF contentSize)
{
    // A card is 324 wide, exactly the panel's 380 less 28 on both sides, so leading and trailing
    // give it the same x; likewise the 428-high stage has the same y for top and bottom.
    const double x = FloatingPlayerAlignmentType::isLeading(alignment)
        ? panelFrame.x() + panelInset
        : maxX(panelFrame) - panelInset - contentSize.width();
    const double y = FloatingPlayerAlignmentType::isTop(alignment)
        ? maxY(panelFrame) - panelInset - contentSize.height()
        : minY(panelFrame) + panelInset;
    return {x, y, contentSize.width(), contentSize.height()};
}

QRectF FloatingPlayerPlacement::panelFrame(const QRectF& contentRect, FloatingPlayerAlignment alignment)
{
    // The inverse of contentRect() for the same alignment. A bottom-trailing card at (1580, 16)
    // gives a panel at 1904 + 28 - 380 = 1552 and 16 - 28 = -12, so the panel may reach past the
    // screen while the player stays on it.
    const double x = FloatingPlayerAlignmentType::isLeading(alignment)
        ? contentRect.x() - panelInset
        : maxX(contentRect) + panelInset - panelSize.width();
    const double y = FloatingPlayerAlignmentType::isTop(alignment) ? maxY(contentRect) + panelInset - panelSize.height()
                                                                   : minY(contentRect) - panelInset;
    return {QPointF(x, y), panelSize};
}

std::optional<qsizetype> FloatingPlayerPlacement::screenContaining(
    const QRectF& rect, const QList<FloatingPlayerScreen>& screens)
{
    if (screens.isEmpty()) {
        return std::nullopt;
    }
    const QPointF centre = rect.center();
    for (qsizetype i = 0; i < screens.size(); ++i) {
        if (holds(screens[i].frame, centre)) {
            return i;
        }
    }
    qsizetype best = 0;
    double bestArea = 0;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QRectF overlap = screens[i].frame.intersected(rect);
        const double area = overlap.isEmpty() ? 0 : overlap.width() * overlap.height();
        // Strictly greater keeps the earlier screen on a tie, and index 0 when nothing overlaps.
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

QRectF FloatingPlayerPlacement::snapped(const QRectF& rect, const QRectF& visibleFrame)
{
    const QRectF area = visibleFrame.adjusted(edgeInset, edgeInset, -edgeInset, -edgeInset);
    const double w = rect.width();
    const double h = rect.height();
    double x = rect.x();
    // A rect already past the edge gives a negative distance and snaps too. On a 1920-wide visible
    // frame the area runs from 16 to 1904: a card at x 60 is 44 away and moves to 16, one at 1530
    // ends 50 short of 1904 and moves to 1580.
    if (x - area.x() < snapDistance) {
        x = area.x();
    }
    if (maxX(area) - (x + w) < snapDistance) {
        x = maxX(area) - w;
    }
    double y = minY(rect);
    if (y - minY(area) < snapDistance) {
        y = minY(area);
    }
    if (maxY(area) - (y + h) < snapDistance) {
        y = maxY(area) - h;
    }
    // The upper bound comes last, so a rect larger than the area lies flush at the right and top
    // and sticks out at the left and bottom.
    x = std::min(std::max(x, area.x()), maxX(area) - w);
    y = std::min(std::max(y, minY(area)), maxY(area) - h);
    return {x, y, w, h};
}

FloatingPlayerAlignment FloatingPlayerPlacement::alignment(const QRectF& rect, const QRectF& visibleFrame)
{
    const bool top = rect.center().y() > visibleFrame.center().y();
    const bool leading = rect.center().x() < visibleFrame.center().x();
    return FloatingPlayerAlignmentType::of(top, leading);
}

QRectF FloatingPlayerPlacement::defaultContentRect(const QRectF& visibleFrame, QSizeF contentSize)
{
    return {maxX(visibleFrame) - edgeInset - contentSize.width(), minY(visibleFrame) + edgeInset, contentSize.width(),
        contentSize.height()};
}

bool FloatingPlayerPlacement::isOverNotch(const QRectF& contentRect, const QRectF& notchScreenFrame)
{
    const QPointF playerTop(contentRect.center().x(), maxY(contentRect));
    const QPointF notchTop(notchScreenFrame.center().x(), maxY(notchScreenFrame));
    // Straight-line distance: 90 points across and 120 down is exactly 150, which no longer counts
    // as over the notch.
    return QLineF(playerTop, notchTop).length() < notchDistance;
}

} // namespace larkspire
