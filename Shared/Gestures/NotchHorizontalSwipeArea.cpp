/*
 * Feeds the wheel events handed to it through a swipe tracker and emits the resulting step as a
 * signal.
 */
#include "Shared/Gestures/NotchHorizontalSwipeArea.h"

#include "Shared/Gestures/WheelEventSample.h"

namespace larkspire {

NotchHorizontalSwipeArea::NotchHorizontalSwipeArea(QQuickItem* parent) : WindowWheelFilterItem(parent)
{
}

void NotchHorizontalSwipeArea::setSwipeEnabled(bool enabled)
{
    if (isSwipeEnabled_ == enabled) {
        return;
    }
    isSwipeEnabled_ = enabled;
    Q_EMIT isSwipeEnabledChanged();
}

bool NotchHorizontalSwipeArea::handleWheel(const QWheelEvent& event, QPointF)
{
    // Passing true twice means the tracker takes whatever arrives here as inside the area.
    const std::optional<NotchHorizontalSwipe> step
        = tracker_.process(WheelEventSample::from(event), isSwipeEnabled_, true, true);
    // An empty step equals neither direction, so nothing is emitted.
    if (step == NotchHorizontalSwipe::forward) {
        Q_EMIT swipedForward();
    } else if (step == NotchHorizontalSwipe::back) {
        Q_EMIT swipedBack();
    }
    return false;
}

} // namespace larkspire
