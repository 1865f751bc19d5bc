/*
 * Watches the root window on a private X connection and raises the overlays again when something
 * else is on top. Events only schedule a check; the check asks the server for the current stacking
 * order, so it does not depend on what each event said. Raising causes new events and another
 * check, which ends the cycle once it finds an overlay on top.
 */
#include "Platform/Linux/X11StackingGuard.h"

#include "Foundation/Logging.h"
#include "Platform/Linux/X11Connection.h"
#include "Platform/Linux/X11ScreenCover.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>

namespace larkspire {

LARKSPIRE_LOGGER(lcStacking, "larkspire.platform.x11")

X11StackingGuard::X11StackingGuard(QObject* parent) : QObject(parent)
{
}

X11StackingGuard::~X11StackingGuard()
{
    // The notifier goes first, as it watches the descriptor that XCloseDisplay closes.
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
    // Does nothing once the connection is open, so this can be called repeatedly; after a failure
    // the next call tries again.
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
    // Reports mapping, unmapping, moving and restacking of the root's direct children, which is
    // where override-redirect overlays sit.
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
        stackingMayHaveChanged = stackingMayHaveChanged || event.type == MapNotify || event.type == UnmapNotify
            || event.type == ConfigureNotify;
    }
    // A burst of events leads to one check, run when control is back in the event loop.
    // checkPending_ is cleared before the check, so events arriving later can schedule the next
    // one.
    if (stackingMayHaveChanged && !checkPending_) {
        checkPending_ = true;
        QTimer::singleShot(0, this, [this] {
            checkPending_ = false;
            raiseOverlaysIfCovered();
        });
    }
}

namespace {

// The program's own windows that the server knows; asking for the id of one
// that has none would create it.
QList<X11ScreenCover::WindowId> ownWindows()
{
    QList<X11ScreenCover::WindowId> own;
    for (const QWindow* window : QGuiApplication::allWindows()) {
        if (window->handle() != nullptr) {
            own.append(static_cast<X11ScreenCover::WindowId>(window->winId()));
        }
    }
    return own;
}

// The program's shown popups (menus, tool tips), which open above the overlays.
QList<X11ScreenCover::WindowId> ownPopups()
{
    QList<X11ScreenCover::WindowId> popups;
    for (const QWindow* window : QGuiApplication::allWindows()) {
        const Qt::WindowType type = window->type();
        if (window->handle() != nullptr && window->isVisible() && (type == Qt::Popup || type == Qt::ToolTip)) {
            popups.append(static_cast<X11ScreenCover::WindowId>(window->winId()));
        }
    }
    return popups;
}

// The screen in device pixels, where the X server places windows.
QRect deviceGeometry(const QScreen& screen)
{
    const QRect logical = screen.geometry();
    // Only the size is scaled, because Qt leaves a screen's origin in device pixels: 1280x720 at
    // ratio 1.5 becomes 1920x1080 at the same top left.
    return {logical.topLeft(), (QSizeF(logical.size()) * screen.devicePixelRatio()).toSize()};
}

} // namespace

void X11StackingGuard::raiseOverlaysIfCovered()
{
    // Destroyed windows leave null pointers behind; they have to go before the loops below
    // dereference the entries.
    overlays_.removeAll(nullptr);
    QList<X11ScreenCover::WindowId> visible;
    for (const QPointer<QWindow>& overlay : std::as_const(overlays_)) {
        if (overlay->isVisible()) {
            visible.append(static_cast<X11ScreenCover::WindowId>(overlay->winId()));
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
    const QList<X11ScreenCover::WindowId> stack(children, children + count);
    XFree(children);
    // One visible overlay on top is enough, whichever it is. Demanding a fixed order among several
    // would have them raised over each other without end.
    if (stack.isEmpty() || visible.contains(stack.last())) {
        isBelowScreenCover_ = false;
        return;
    }
    // A menu of ours opened over an overlay belongs there.
    if (ownPopups().contains(stack.last())) {
        qCInfo(lcStacking) << "a menu of the program's is on top: the overlays stay below it";
        isBelowScreenCover_ = false;
        return;
    }

    const QList<X11ScreenCover::WindowId> own = ownWindows();
    bool belowScreenCover = false;
    for (const QPointer<QWindow>& overlay : std::as_const(overlays_)) {
        if (!overlay->isVisible() || overlay->screen() == nullptr) {
            continue;
        }
        // Decided for each overlay with its own screen, so a covered screen does not keep overlays
        // on another from being raised.
        if (X11ScreenCover::isAbove(display_, stack, static_cast<X11ScreenCover::WindowId>(overlay->winId()),
                deviceGeometry(*overlay->screen()), own)) {
            belowScreenCover = true;
        } else {
            overlay->raise();
        }
    }
    // Logged on the change from uncovered to covered only, as checks can repeat often while the
    // cover stays.
    if (belowScreenCover && !isBelowScreenCover_) {
        qCInfo(lcStacking) << "another program's window holds the whole screen (a screen locker):"
                           << "the overlays stay below it";
    }
    isBelowScreenCover_ = belowScreenCover;
}

} // namespace larkspire
