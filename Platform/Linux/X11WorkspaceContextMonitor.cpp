#include "Platform/Linux/X11WorkspaceContextMonitor.h"

#include "Platform/Linux/X11Connection.h"

#include <QSocketNotifier>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>

namespace larkspire {

X11WorkspaceContextMonitor::X11WorkspaceContextMonitor(QObject* parent) : WorkspaceContextMonitor(parent)
{
}

X11WorkspaceContextMonitor::~X11WorkspaceContextMonitor()
{
    stop();
}

void X11WorkspaceContextMonitor::start()
{
    Display* qtDisplay = X11Connection::qtDisplay();
    if (display_ != nullptr || qtDisplay == nullptr) {
        return;
    }
    display_ = XOpenDisplay(DisplayString(qtDisplay));
    if (display_ == nullptr) {
        return;
    }
    currentDesktopAtom_ = XInternAtom(display_, "_NET_CURRENT_DESKTOP", False);
    activeWindowAtom_ = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    XSelectInput(display_, DefaultRootWindow(display_), PropertyChangeMask);
    XFlush(display_);
    notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { drainEvents(); });
}

void X11WorkspaceContextMonitor::stop()
{
    notifier_.reset();
    if (display_ != nullptr) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
}

void X11WorkspaceContextMonitor::drainEvents()
{
    bool spaceChanged = false;
    bool applicationChanged = false;
    while (display_ != nullptr && XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type != PropertyNotify) {
            continue;
        }
        spaceChanged = spaceChanged || event.xproperty.atom == currentDesktopAtom_;
        applicationChanged = applicationChanged || event.xproperty.atom == activeWindowAtom_;
    }
    if (spaceChanged) {
        Q_EMIT activeSpaceChanged();
    }
    if (applicationChanged) {
        Q_EMIT activeApplicationChanged();
    }
}

} // namespace larkspire
