/*
 * Finds the Flickable under the pointer on a wheel event, asks for its new offset and applies it,
 * consuming the event only when an offset came back.
 */
#include "Shared/Gestures/NotchHorizontalWheelScrolling.h"

#include "Shared/Gestures/FlickableUnderPointer.h"
#include "Shared/Gestures/WheelEventSample.h"

#include <QQuickWindow>
#include <QWheelEvent>

namespace larkspire {

NotchHorizontalWheelScrolling::NotchHorizontalWheelScrolling(QQuickItem* parent) : WindowWheelFilterItem(parent)
{
}

void NotchHorizontalWheelScrolling::setScrollEnabled(bool enabled)
{
    if (isScrollEnabled_ == enabled) {
        return;
    }
    isScrollEnabled_ = enabled;
    Q_EMIT isScrollEnabledChanged();
}

bool NotchHorizontalWheelScrolling::handleWheel(const QWheelEvent& event, QPointF)
{
    if (!isScrollEnabled_) {
        return false;
    }
    // The search starts at the window's root item, so it needs the event's own position rather
    // than the second argument.
    QQuickItem* row = FlickableUnderPointer::find(window()->contentItem(), event.position());
    if (row == nullptr) {
        return false;
    }
    const std::optional<double> x
        = HorizontalWheelScroll::targetOffset(WheelEventSample::from(event), FlickableUnderPointer::geometry(*row));
    // None covers trackpads as well as rows that already fit their view.
    if (!x) {
        return false;
    }
    FlickableUnderPointer::scrollToX(*row, *x);
    return true;
}

} // namespace larkspire
