/*
 * Follows one mouse drag from press to release, reporting stretch progress as it moves and a swipe
 * up or down at the end. A press arms the tracker only when a direction is permitted and the
 * pointer is inside; later positions are measured from that press. Stretch calls reach the
 * listener directly, while the swipe itself is posted to the scheduler. Release, stop and the loss
 * of both permissions during a drag go through cancelDrag.
 */
#include "Shared/Gestures/MouseDragSwipeTracker.h"

#include <cmath>

namespace larkspire {

MouseDragSwipeTracker::MouseDragSwipeTracker(Scheduler& scheduler, SwipeGestureListener& listener)
    : scheduler_(scheduler), listener_(listener)
{
}

MouseDragSwipeTracker::~MouseDragSwipeTracker() = default;

void MouseDragSwipeTracker::setPermissions(bool canSwipeUp, bool canSwipeDown)
{
    canSwipeUp_ = canSwipeUp;
    canSwipeDown_ = canSwipeDown;
    // Only a drag of this tracker is cancelled: a stretch that another gesture
    // drives must not spring back because this one is off.
    if (!canSwipeUp_ && !canSwipeDown_ && isTrackingDrag_) {
        cancelDrag();
    }
}

void MouseDragSwipeTracker::cancelDrag()
{
    isTrackingDrag_ = false;
    initialLocation_.reset();
    // Sent even when no drag was under way, so a press outside the notch also resets the stretch.
    listener_.swipeStretchReset();
}

void MouseDragSwipeTracker::stop()
{
    cancelDrag();
}

void MouseDragSwipeTracker::buttonPressed(QPointF position, bool hasWindow, bool isInside)
{
    if ((canSwipeUp_ || canSwipeDown_) && hasWindow && isInside) {
        isTrackingDrag_ = true;
        initialLocation_ = position;
        return;
    }
    cancelDrag();
}

void MouseDragSwipeTracker::buttonDragged(QPointF position)
{
    if (!isTrackingDrag_ || !initialLocation_) {
        return;
    }
    // Screen y grows downward here; the gesture counts upward travel as positive.
    updateStretchProgress(position.x() - initialLocation_->x(), initialLocation_->y() - position.y());
}

void MouseDragSwipeTracker::updateStretchProgress(double dx, double dy)
{
    // For dx 30 and dy 48 the test is 34.5 < 48, so with upward swipes permitted the progress is
    // 48 / 60 = 0.8.
    if (std::abs(dx) * kDominance < std::abs(dy)) {
        if (dy > 0 && canSwipeUp_) {
            listener_.swipeStretchChanged(SwipeInteraction::dismiss, std::abs(dy) / kTriggerDistance);
            return;
        }
        if (dy < 0 && canSwipeDown_) {
            listener_.swipeStretchChanged(SwipeInteraction::restore, std::abs(dy) / kTriggerDistance);
            return;
        }
    }
    // A sideways or forbidden direction clears the stretch but not the drag, which can still turn
    // into a swipe.
    listener_.swipeStretchReset();
}

void MouseDragSwipeTracker::buttonReleased(QPointF position)
{
    if (isTrackingDrag_ && initialLocation_) {
        const double dx = position.x() - initialLocation_->x();
        const double dy = initialLocation_->y() - position.y();
        const bool vertical = std::abs(dx) * kDominance < std::abs(dy);
        std::optional<bool> up;
        if (canSwipeUp_ && dy >= kTriggerDistance && vertical) {
            up = true;
        } else if (canSwipeDown_ && dy <= -kTriggerDistance && vertical) {
            up = false;
        }
        if (up) {
            // The weak pointer expires with the tracker, so a swipe still queued at that moment is
            // dropped.
            scheduler_.post([alive = std::weak_ptr<int>(lifetime_), listener = &listener_, isUp = *up] {
                if (alive.expired()) {
                    return;
                }
                if (isUp) {
                    listener->swipeUp();
                } else {
                    listener->swipeDown();
                }
            });
        }
    }
    cancelDrag();
}

} // namespace larkspire
