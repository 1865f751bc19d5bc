/*
 * Keeps an event filter on the window that currently holds the item, moving it as the item changes
 * scene, and passes wheel events within the item's bounds to handleWheel(), whose result decides
 * whether the window still gets them.
 */
#include "Shared/Gestures/WindowWheelFilterItem.h"

#include <QWheelEvent>

namespace larkspire {

WindowWheelFilterItem::WindowWheelFilterItem(QQuickItem* parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

WindowWheelFilterItem::~WindowWheelFilterItem()
{
    watch(nullptr);
}

void WindowWheelFilterItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemSceneChange) {
        // The window is null when the item leaves its scene, which just removes the filter.
        watch(value.window);
    }
    QQuickItem::itemChange(change, value);
}

void WindowWheelFilterItem::watch(QQuickWindow* window)
{
    if (watched_ == window) {
        return;
    }
    if (watched_) {
        watched_->removeEventFilter(this);
    }
    watched_ = window;
    if (watched_) {
        watched_->installEventFilter(this);
    }
}

bool WindowWheelFilterItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != watched_ || event->type() != QEvent::Wheel || !isVisible()) {
        return false;
    }
    const auto& wheel = *static_cast<QWheelEvent*>(event);
    // The event's position is in window coordinates, whereas contains() expects the item's own.
    const QPointF position = mapFromScene(wheel.position());
    if (!contains(position)) {
        return false;
    }
    return handleWheel(wheel, position);
}

} // namespace larkspire
