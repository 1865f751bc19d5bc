#include "Platform/Linux/X11StackingGuard.h"

#include "Platform/Linux/X11Connection.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>

namespace larkspire {

X11StackingGuard::X11StackingGuard(QObject* parent) : QObject(parent)
{
}

X11StackingGuard::~X11StackingGuard()
{
    notifier_.reset();
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

void X11StackingGuard::keepAbove(QWindow& window)
{
    if (!overlays_.contains(&window)) {
        overlays_.append(&window);
    }
    openConnection();
}

bool X11StackingGuard::openConnection()
{
    if (display_ != nullptr) {
        return true;
    }
    Display* qtDisplay = X11Connection::qtDisplay();
    if (qtDisplay == nullptr) {
        return false;
    }
    display_ = XOpenDisplay(DisplayString(qtDisplay));
    if (display_ == nullptr) {
        return false;
    }
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XFlush(display_);
    notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { drainEvents(); });
    return true;
}

void X11StackingGuard::drainEvents()
{
    bool stackingMayHaveChanged = false;
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        stackingMayHaveChanged = stackingMayHaveChanged || event.type == MapNotify || event.type == ConfigureNotify;
    }
    if (stackingMayHaveChanged && !checkPending_) {
        checkPending_ = true;
        QTimer::singleShot(0, this, [this] {
            checkPending_ = false;
            raiseOverlaysIfCovered();
        });
    }
}

void X11StackingGuard::raiseOverlaysIfCovered()
{
    overlays_.removeAll(nullptr);
    QList<Window> visible;
    for (const QPointer<QWindow>& overlay : std::as_const(overlays_)) {
        if (overlay->isVisible()) {
            visible.append(static_cast<Window>(overlay->winId()));
        }
    }
    if (visible.isEmpty()) {
        return;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) {
        return;
    }
    // Children come bottom to top.
    const bool covered = count > 0 && !visible.contains(children[count - 1]);
    XFree(children);
    if (!covered) {
        return;
    }

    for (const QPointer<QWindow>& overlay : std::as_const(overlays_)) {
        if (overlay->isVisible()) {
            overlay->raise();
        }
    }
}

} // namespace larkspire
