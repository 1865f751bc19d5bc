/*
 * Filters the window's events: a leave marks the pointer as gone and starts a timer, while an
 * enter, move, press or wheel clears the mark and stops it, so stayedAway follows only an
 * undisturbed wait.
 */
#include "App/NotchWindowPointerPresence.h"

#include <QEvent>

namespace larkspire {

NotchWindowPointerPresence::NotchWindowPointerPresence(QWindow& window, QObject* parent)
    : QObject(parent), window_(&window)
{
    window.installEventFilter(this);
    settle_.setSingleShot(true);
    settle_.setInterval(settleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, [this] {
        if (hasLeft_) {
            Q_EMIT stayedAway();
        }
    });
}

NotchWindowPointerPresence::~NotchWindowPointerPresence()
{
    // The guarded pointer is null if the window was destroyed first.
    if (window_) {
        window_->removeEventFilter(this);
    }
}

bool NotchWindowPointerPresence::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::Leave:
        hasLeft_ = true;
        settle_.start();
        break;
    case QEvent::Enter:
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        hasLeft_ = false;
        settle_.stop();
        break;
    default:
        break;
    }
    // Events are only observed, so the window still receives them.
    return false;
}

} // namespace larkspire
