#pragma once

// Where the floating player goes. Every rectangle here is in placement space:
// points, the origin at the bottom left of the primary screen, y growing
// upwards (FloatingPlayerScreenSpace converts from and to the desktop's).
// The panel is always 380 x 484; the player, the content rect, sits 28 points
// in from the panel's edges at the corner its alignment names.

#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerAlignment.h"
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerScreen.h"

#include <QList>
#include <QRectF>

#include <optional>

namespace larkspire {

class FloatingPlayerPlacement {
public:
    FloatingPlayerPlacement() = delete;

    static constexpr QSizeF panelSize {380, 484};
    static constexpr double panelInset = 28;
    // How far the player keeps from the edges of a screen's visible frame.
    static constexpr double edgeInset = 16;
    // Nearer than this to an edge of the inset area, the player moves flush against it.
    static constexpr double snapDistance = 56;
    // Nearer than this to the top centre of the notch's screen, a drop tucks the player away.
    static constexpr double notchDistance = 150;

    static QRectF contentRect(const QRectF& panelFrame, FloatingPlayerAlignment alignment, QSizeF contentSize);
    static QRectF panelFrame(const QRectF& contentRect, FloatingPlayerAlignment alignment);
    // The first screen holding the rect's centre, else the one it overlaps most
    // (the earlier on ties, the first when it touches none); none without screens.
    static std::optional<qsizetype> screenContaining(const QRectF& rect, const QList<FloatingPlayerScreen>& screens);
    // Kept where it is when more than 56 points inside every edge of the
    // visible frame inset by 16, else flush against the edges it is near, and
    // always within that inset area.
    static QRectF snapped(const QRectF& rect, const QRectF& visibleFrame);
    // The corner pointing to the quadrant of the visible frame that holds the
    // rect's centre (a centre on the middle counts as bottom and trailing).
    static FloatingPlayerAlignment alignment(const QRectF& rect, const QRectF& visibleFrame);
    // 16 points in from the bottom-right corner of the visible frame.
    static QRectF defaultContentRect(const QRectF& visibleFrame, QSizeF contentSize);
    // Whether the rect's top centre is nearer than 150 points to the top centre of the notch screen's frame.
    static bool isOverNotch(const QRectF& contentRect, const QRectF& notchScreenFrame);
};

} // namespace larkspire
