#pragma once

// The mouse twin of the trackpad swipe: a left-button drag that starts on the
// notch and goes up dismisses, down restores. Stretch feedback follows the
// drag; the action is judged at release only (at least 60 points of travel,
// vertical dominating horizontal by 1.15) and queued on the scheduler.
//
// Positions are Qt global coordinates (y grows downward); an upward drag is a
// dismiss. Events are only observed, never consumed.
//
//   tracker.buttonPressed(globalPos, hasWindow, viewRect.contains(globalPos));
//   tracker.buttonDragged(globalPos);
//   tracker.buttonReleased(globalPos);

#include "Foundation/Scheduler.h"
#include "Shared/Gestures/SwipeGestureListener.h"

#include <QPointF>

#include <memory>
#include <optional>

namespace larkspire {

class MouseDragSwipeTracker {
public:
    static constexpr double kTriggerDistance = 60;
    static constexpr double kDominance = 1.15;

    MouseDragSwipeTracker(Scheduler& scheduler, SwipeGestureListener& listener);
    ~MouseDragSwipeTracker();
    MouseDragSwipeTracker(const MouseDragSwipeTracker&) = delete;
    MouseDragSwipeTracker& operator=(const MouseDragSwipeTracker&) = delete;

    // Neither direction allowed cancels a drag under way and ends its stretch;
    // without a drag under way it changes nothing else.
    void setPermissions(bool canSwipeUp, bool canSwipeDown);
    void buttonPressed(QPointF position, bool hasWindow, bool isInside);
    void buttonDragged(QPointF position);
    void buttonReleased(QPointF position);
    // Ends any drag, as when the view goes away.
    void stop();

    bool isTracking() const { return isTrackingDrag_; }

private:
    void cancelDrag();
    void updateStretchProgress(double dx, double dy);

    Scheduler& scheduler_;
    SwipeGestureListener& listener_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);

    bool canSwipeUp_ = false;
    bool canSwipeDown_ = false;
    bool isTrackingDrag_ = false;
    std::optional<QPointF> initialLocation_;
};

} // namespace larkspire
