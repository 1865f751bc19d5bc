/*
 * Sums the travel of a precise scroll gesture into up, down and horizontal totals and turns them
 * into stretch progress and at most one dismiss or restore per gesture. Each sample goes through
 * process(): the filter, the phase, the totals, the direction lock, the stretch report, then the
 * trigger test. The permissions set beforehand decide which directions count. Stretch callbacks
 * run at once, while the action itself is posted to the scheduler.
 */
#include "Shared/Gestures/TrackpadSwipeTracker.h"

#include <algorithm>
#include <cmath>

namespace larkspire {

TrackpadSwipeTracker::TrackpadSwipeTracker(Scheduler& scheduler, SwipeGestureListener& listener)
    : scheduler_(scheduler), listener_(listener)
{
}

TrackpadSwipeTracker::~TrackpadSwipeTracker() = default;

void TrackpadSwipeTracker::setPermissions(bool canSwipeUp, bool canSwipeDown, bool isHoveringScrollableContent)
{
    canSwipeUp_ = canSwipeUp;
    canSwipeDown_ = canSwipeDown;
    isHoveringScrollableContent_ = isHoveringScrollableContent;
    // Only a swipe of this tracker is reset: a stretch that another gesture
    // drives must not spring back because this one is off.
    if (!canSwipeUp_ && !canSwipeDown_ && isTrackingSwipe_) {
        resetTracking();
    }
}

void TrackpadSwipeTracker::resetTracking()
{
    isTrackingSwipe_ = false;
    accumulatedUp_ = 0;
    accumulatedDown_ = 0;
    accumulatedHorizontal_ = 0;
    didTriggerSwipe_ = false;
    directionLock_ = DirectionLock::undetermined;
    listener_.swipeStretchReset();
}

bool TrackpadSwipeTracker::shouldTrack(const ScrollSample& event, bool hasWindow) const
{
    // Momentum is left out so that coasting after the fingers lift adds no travel.
    return !isHoveringScrollableContent_ && (canSwipeUp_ || canSwipeDown_) && hasWindow && event.hasPreciseDeltas
        && event.phase != ScrollPhase::none && !event.isMomentum;
}

void TrackpadSwipeTracker::process(const ScrollSample& event, bool hasWindow, bool isInside)
{
    if (!shouldTrack(event, hasWindow)) {
        resetTracking();
        return;
    }

    switch (event.phase) {
    case ScrollPhase::mayBegin:
    case ScrollPhase::began:
        resetTracking();
        // Only a phase that starts or ends a gesture lifts the lock that fire() sets.
        isGestureActionLocked_ = false;
        directionLock_ = DirectionLock::undetermined;
        isTrackingSwipe_ = isInside;
        if (!isInside) {
            return;
        }
        break;
    case ScrollPhase::ended:
    case ScrollPhase::cancelled:
        resetTracking();
        isGestureActionLocked_ = false;
        return;
    default:
        // resetTracking() has already cleared didTriggerSwipe_ after a trigger, so this lock is
        // what keeps the rest of the same gesture from firing again.
        if (isGestureActionLocked_) {
            return;
        }
        // A gesture that began outside starts counting from zero once the pointer is inside. After
        // that isInside is no longer asked, so a tracked swipe may leave the notch.
        if (!isTrackingSwipe_) {
            if (!isInside) {
                return;
            }
            isTrackingSwipe_ = true;
        }
        break;
    }

    accumulatedHorizontal_ += std::abs(event.deltaX);
    // Positive means the fingers moved up, whatever the scrolling direction setting.
    const double d = event.isDirectionInverted ? -event.deltaY : event.deltaY;
    // Turning back eats into the opposite total, down to zero: 40 up and then 15 down leaves 25 up
    // and 15 down. Horizontal travel is summed as absolute values and never shrinks.
    if (d > 0) {
        accumulatedUp_ += d;
        accumulatedDown_ = std::max(accumulatedDown_ - d, 0.0);
    } else {
        accumulatedDown_ += -d;
        accumulatedUp_ = std::max(accumulatedUp_ + d, 0.0);
    }

    switch (directionLock_) {
    case DirectionLock::horizontal:
        listener_.swipeStretchReset();
        return;
    case DirectionLock::undetermined: {
        const double vertical = std::max(accumulatedUp_, accumulatedDown_);
        // The direction is decided once, when either axis passes 2 points. With 5 horizontal, 3
        // vertical locks horizontal (3.75 < 5), while 4 vertical locks vertical (5 is not below
        // 5).
        if (accumulatedHorizontal_ > kDeadZone || vertical > kDeadZone) {
            if (vertical * kDominance < accumulatedHorizontal_) {
                directionLock_ = DirectionLock::horizontal;
                listener_.swipeStretchReset();
                return;
            }
            directionLock_ = DirectionLock::vertical;
        }
        break;
    }
    case DirectionLock::vertical:
        break;
    }

    // A forbidden direction counts as zero, so it shows no stretch; on a tie dismiss wins.
    const double progressUp = canSwipeUp_ ? accumulatedUp_ / kTriggerDistance : 0;
    const double progressDown = canSwipeDown_ ? accumulatedDown_ / kTriggerDistance : 0;
    if (progressUp > 0 || progressDown > 0) {
        if (progressDown <= progressUp) {
            listener_.swipeStretchChanged(SwipeInteraction::dismiss, progressUp);
        } else {
            listener_.swipeStretchChanged(SwipeInteraction::restore, progressDown);
        }
    } else {
        listener_.swipeStretchReset();
    }

    if (didTriggerSwipe_) {
        return;
    }
    // The ratio is tested again at the trigger, since sideways drift may have grown after the
    // lock: with 50 horizontal, 60 up is not enough and it takes more than 62.5.
    const double threshold = accumulatedHorizontal_ * kDominance;
    if (canSwipeUp_ && accumulatedUp_ > threshold && accumulatedUp_ >= kTriggerDistance) {
        fire(true);
    } else if (canSwipeDown_ && accumulatedDown_ > threshold && accumulatedDown_ >= kTriggerDistance) {
        fire(false);
    }
}

void TrackpadSwipeTracker::fire(bool up)
{
    didTriggerSwipe_ = true;
    isGestureActionLocked_ = true;
    // The weak pointer expires with the tracker, which drops an action still queued by then.
    scheduler_.post([alive = std::weak_ptr<int>(lifetime_), listener = &listener_, up] {
        if (alive.expired()) {
            return;
        }
        if (up) {
            listener->swipeUp();
        } else {
            listener->swipeDown();
        }
    });
    resetTracking();
}

} // namespace larkspire
