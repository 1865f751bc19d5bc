/*
 * Follows one left-button drag at a time and reports once when it brings files into the zone
 * around the notch. A press records the pasteboard's change count; dragged positions are then
 * tested against the screens, the zone and that count, until the drag is known to carry files or
 * not. Once the reach is reported, further movement is ignored and the release schedules the end
 * report.
 */
#include "App/NotchDragReachMonitor.h"

#include "Foundation/MainThread.h"

namespace larkspire {

NotchDragReachMonitor::NotchDragReachMonitor(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies))
{
    connect(&leftButton_, &LeftButtonDragEvents::pressed, this, [this] { handleLeftMouseDown(); });
    connect(&leftButton_, &LeftButtonDragEvents::released, this, [this] { handleLeftMouseUp(); });
    connect(&leftButton_, &LeftButtonDragEvents::dragged, this, [this] {
        if (const std::optional<QPointF> location = dependencies_.pointerLocation()) {
            handleLeftMouseDragged(*location);
        }
    });
}

void NotchDragReachMonitor::start(Callbacks callbacks)
{
    stop();
    callbacks_ = std::move(callbacks);
    leftButton_.start();
}

void NotchDragReachMonitor::stop()
{
    leftButton_.stop();
    isFileDrag_.reset();
    didReach_ = false;
}

void NotchDragReachMonitor::handleLeftMouseDown()
{
    // The baseline for this drag: a different count later means that new content has arrived since
    // the press.
    dragPasteboardCount_ = dependencies_.pasteboard->changeCount();
    isFileDrag_.reset();
    didReach_ = false;
}

void NotchDragReachMonitor::handleLeftMouseDragged(QPointF location)
{
    // Cheap tests first; the pasteboard is read only until the drag is settled.
    if (didReach_ || !isNearTopOfScreen(location, dependencies_.screenFrames())) {
        return;
    }
    // No rectangle means no reach, but the drag stays undecided, so a later movement can still
    // succeed.
    const std::optional<QRectF> rect = callbacks_.notchRect ? callbacks_.notchRect() : std::nullopt;
    if (!rect || !reachZone(*rect).contains(location)) {
        return;
    }
    // Unset means undecided, and each movement in the zone tries again. Once set, the answer holds
    // until the next press or stop(), so the offer is not read again.
    if (!isFileDrag_) {
        if (dependencies_.pasteboard->changeCount() == dragPasteboardCount_) {
            return; // no new drag content yet
        }
        const DragPasteboard::Offer offer = dependencies_.pasteboard->currentOffer();
        isFileDrag_ = offer.hasFileURLs && !offer.isFileTrayLocalDrag;
    }
    if (!*isFileDrag_) {
        return;
    }
    // Set before the callback, so a movement handled during it is turned away at the top.
    didReach_ = true;
    if (callbacks_.onReach) {
        callbacks_.onReach();
    }
}

void NotchDragReachMonitor::handleLeftMouseUp()
{
    if (!didReach_) {
        return;
    }
    // Cleared at once, so another release without a new reach schedules nothing.
    didReach_ = false;
    dragEnd_ = dependencies_.scheduler.schedule(dragEndDelay, weakly(this, [this] {
        if (callbacks_.onDragEnded) {
            callbacks_.onDragEnded();
        }
    }));
}

bool NotchDragReachMonitor::isNearTopOfScreen(QPointF location, const QList<QRectF>& screenFrames)
{
    for (const QRectF& frame : screenFrames) {
        const bool withinWidth = location.x() >= frame.left() && location.x() <= frame.right();
        // For a screen whose top is at y 1080, a point at y 1320 is 240 below and still counts,
        // while 1321 does not. A point at 1079 gives -1 and is not on this screen.
        const double below = location.y() - frame.top();
        if (withinWidth && below >= 0 && below <= nearTopDistance) {
            return true;
        }
    }
    return false;
}

QRectF NotchDragReachMonitor::reachZone(const QRectF& notchRect)
{
    // A notch at x 860 to 1060 and y 0 to 32 gives a zone of x 820 to 1100 and y 0 to 76. The top
    // edge stays where it is.
    return notchRect.adjusted(-zoneSideMargin, 0, zoneSideMargin, zoneBottomMargin);
}

} // namespace larkspire
