/*
 * Turns global pointer events into pressed, dragged and released signals for the left button.
 * While running, it asks the source for motion only between a left press and its release.
 */
#include "Platform/LeftButtonDragEvents.h"

namespace larkspire {

LeftButtonDragEvents::LeftButtonDragEvents(GlobalPointerEventSource& pointer, QObject* parent)
    : QObject(parent), pointer_(pointer)
{
    connect(&pointer_, &GlobalPointerEventSource::buttonPressed, this, [this](PointerButton button) {
        if (button == PointerButton::left) {
            isLeftButtonDown_ = true;
            listen(true);
            Q_EMIT pressed();
        }
    });
    connect(&pointer_, &GlobalPointerEventSource::buttonReleased, this, [this](PointerButton button) {
        if (button == PointerButton::left) {
            isLeftButtonDown_ = false;
            listen(false);
            Q_EMIT released();
        }
    });
    connect(&pointer_, &GlobalPointerEventSource::pointerMoved, this, [this] {
        if (isLeftButtonDown_) {
            Q_EMIT dragged();
        }
    });
}

void LeftButtonDragEvents::start()
{
    isRunning_ = true;
    // A button already held at this point gives no dragged signal until it is pressed again.
    isLeftButtonDown_ = false;
    listen(false);
}

void LeftButtonDragEvents::stop()
{
    pointer_.stop();
    isRunning_ = false;
    isLeftButtonDown_ = false;
}

void LeftButtonDragEvents::listen(bool withMotion)
{
    // Without this check, a press or release delivered after stop would start the source again.
    if (!isRunning_) {
        return;
    }
    using Kind = GlobalPointerEventSource::Kind;
    GlobalPointerEventSource::Kinds kinds = Kind::buttonPress | Kind::buttonRelease;
    if (withMotion) {
        kinds |= Kind::motion;
    }
    // Each left press or release calls start again with the new kinds, with no stop in between.
    pointer_.start(kinds);
}

} // namespace larkspire
