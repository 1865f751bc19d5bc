#pragma once

// Turns two-finger vertical trackpad scrolling over the notch into a dismiss
// (fingers up) or restore (fingers down) swipe, with stretch feedback while the
// fingers move. Events are only observed; the adapter passes each one on.
//
//   TrackpadSwipeTracker tracker(scheduler, listener);
//   tracker.setPermissions(canDismiss, canRestore, isHoveringScrollableContent);
//   tracker.process(sample, view.hasWindow(), view.containsScreenPoint(pointer));
//
// One action per gesture: the action fires once 60 points of vertical travel
// dominate the horizontal travel by 1.25, and is queued on the scheduler (it
// runs after the event, and not at all when the tracker is gone by then).
// Per event the tracker only compares and adds; it allocates nothing.

#include "Foundation/Scheduler.h"
#include "Shared/Gestures/ScrollSample.h"
#include "Shared/Gestures/SwipeGestureListener.h"

#include <memory>

namespace larkspire {

class TrackpadSwipeTracker {
public:
    enum class DirectionLock { undetermined, vertical, horizontal };

    static constexpr double kTriggerDistance = 60;
    static constexpr double kDeadZone = 2;
    static constexpr double kDominance = 1.25;

    TrackpadSwipeTracker(Scheduler& scheduler, SwipeGestureListener& listener);
    ~TrackpadSwipeTracker();
    TrackpadSwipeTracker(const TrackpadSwipeTracker&) = delete;
    TrackpadSwipeTracker& operator=(const TrackpadSwipeTracker&) = delete;

    // Neither direction allowed resets a swipe under way (and ends its stretch).
    void setPermissions(bool canSwipeUp, bool canSwipeDown, bool isHoveringScrollableContent);
    void process(const ScrollSample& event, bool hasWindow, bool isInside);
    // Forgets the current gesture's travel; the gesture lock stays.
    void resetTracking();

    bool isTracking() const { return isTrackingSwipe_; }
    DirectionLock directionLock() const { return directionLock_; }

private:
    bool shouldTrack(const ScrollSample& event, bool hasWindow) const;
    void fire(bool up);

    Scheduler& scheduler_;
    SwipeGestureListener& listener_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);

    bool canSwipeUp_ = false;
    bool canSwipeDown_ = false;
    bool isHoveringScrollableContent_ = false;
    bool isTrackingSwipe_ = false;
    bool isGestureActionLocked_ = false;
    DirectionLock directionLock_ = DirectionLock::undetermined;
    double accumulatedUp_ = 0;
    double accumulatedDown_ = 0;
    double accumulatedHorizontal_ = 0;
    bool didTriggerSwipe_ = false;
};

} // namespace larkspire
