#include "App/NotchDragReachMonitor.h"

#include "Foundation/MainThread.h"

namespace larkspire {

NotchDragReachMonitor::NotchDragReachMonitor(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies))
{
    GlobalPointerEventSource* pointer = dependencies_.pointer.get();
    connect(pointer, &GlobalPointerEventSource::buttonPressed, this, [this](PointerButton button) {
        if (button == PointerButton::left) {
            isLeftButtonDown_ = true;
            listen(true);
            handleLeftMouseDown();
        }
    });
    connect(pointer, &GlobalPointerEventSource::buttonReleased, this, [this](PointerButton button) {
        if (button == PointerButton::left) {
            isLeftButtonDown_ = false;
            listen(false);
            handleLeftMouseUp();
        }
    });
    connect(pointer, &GlobalPointerEventSource::pointerMoved, this, [this] {
        if (!isLeftButtonDown_) {
            return;
        }
        if (const std::optional<QPointF> location = dependencies_.pointerLocation()) {
            handleLeftMouseDragged(*location);
        }
    });
}

void NotchDragReachMonitor::start(Callbacks callbacks)
{
    stop();
    callbacks_ = std::move(callbacks);
    isMonitoring_ = true;
    listen(false);
}

void NotchDragReachMonitor::stop()
{
    dependencies_.pointer->stop();
    isMonitoring_ = false;
    isLeftButtonDown_ = false;
    isFileDrag_.reset();
    didReach_ = false;
}

void NotchDragReachMonitor::listen(bool withMotion)
{
    if (!isMonitoring_) {
        return;
    }
    using Kind = GlobalPointerEventSource::Kind;
    GlobalPointerEventSource::Kinds kinds = Kind::buttonPress | Kind::buttonRelease;
    if (withMotion) {
        kinds |= Kind::motion;
    }
    dependencies_.pointer->start(kinds);
}

void NotchDragReachMonitor::handleLeftMouseDown()
{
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
    const std::optional<QRectF> rect = callbacks_.notchRect ? callbacks_.notchRect() : std::nullopt;
    if (!rect || !reachZone(*rect).contains(location)) {
        return;
    }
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
        const double below = location.y() - frame.top();
        if (withinWidth && below >= 0 && below <= nearTopDistance) {
            return true;
        }
    }
    return false;
}

QRectF NotchDragReachMonitor::reachZone(const QRectF& notchRect)
{
    return notchRect.adjusted(-zoneSideMargin, 0, zoneSideMargin, zoneBottomMargin);
}

} // namespace larkspire
