/*
 * Turns property events from the X server into the monitor's three signals. start() opens the
 * connection, selects events on the root window and the active one, and lets a socket notifier
 * call drainEvents(), which empties the queue, moves the watch when the active window changed and
 * then emits each signal at most once. stop() undoes all this and also runs when the connection
 * breaks, after which start() can connect anew.
 */
#include "Platform/Linux/X11WorkspaceContextMonitor.h"

#include "Platform/Linux/X11Connection.h"
#include "Platform/Linux/X11WindowProperty.h"

#include <QSocketNotifier>

#include <cstdlib>
#include <cstring>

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
    // A second start() while connected changes nothing.
    if (connection_ != nullptr || qtDisplay == nullptr) {
        return;
    }
    int screenNumber = 0;
    connection_ = xcb_connect(DisplayString(qtDisplay), &screenNumber);
    // xcb_connect returns an object even when it fails, and that object too has to be released
    // with xcb_disconnect.
    if (xcb_connection_has_error(connection_) != 0) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
        return;
    }
    // Steps to the screen the display string names: for screen 1 the iterator advances once.
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int index = 0; index < screenNumber && screens.rem > 0; ++index) {
        xcb_screen_next(&screens);
    }
    root_ = screens.data->root;
    currentDesktopAtom_ = internAtom("_NET_CURRENT_DESKTOP");
    activeWindowAtom_ = internAtom("_NET_ACTIVE_WINDOW");
    stateAtom_ = internAtom("_NET_WM_STATE");
    // The root is watched before the active window is read, so a change between the two still
    // arrives as an event.
    watchProperties(root_, true);
    followActiveWindow();
    xcb_flush(connection_);
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { drainEvents(); });
}

void X11WorkspaceContextMonitor::stop()
{
    // The notifier goes first because disconnecting closes the descriptor it listens on.
    notifier_.reset();
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
    }
    root_ = 0;
    watchedWindow_ = 0;
}

// The flags gather what the whole queue holds, so three desktop changes read in one go give one
// activeSpaceChanged().
void X11WorkspaceContextMonitor::drainEvents()
{
    bool spaceChanged = false;
    bool applicationChanged = false;
    bool stateChanged = false;
    bool needsFollow = false;
    while (connection_ != nullptr) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection_);
        if (event == nullptr) {
            // The new active window is looked up only once the queue is empty, so a burst of
            // changes costs one round trip instead of one for each event.
            if (!needsFollow) {
                break;
            }
            // Its round trip may queue more events, which the socket will not announce again.
            followActiveWindow();
            xcb_flush(connection_);
            needsFollow = false;
            continue;
        }
        // Errors (a watched window that has gone) arrive as events of type 0 and are ignored.
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            // The mask in the test above strips the bit that marks events sent by another client.
            const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (property->window == root_) {
                spaceChanged = spaceChanged || property->atom == currentDesktopAtom_;
                needsFollow = needsFollow || property->atom == activeWindowAtom_;
                applicationChanged = applicationChanged || property->atom == activeWindowAtom_;
            } else if (property->window == watchedWindow_) {
                // Events still queued from a window that is no longer watched match neither id and
                // are dropped.
                stateChanged = stateChanged || property->atom == stateAtom_;
            }
        }
        std::free(event);
    }
    if (connection_ != nullptr && xcb_connection_has_error(connection_) != 0) {
        // The server went away; nothing more will arrive.
        stop();
        return;
    }
    // The signals go out after the loop, when the watch is already on the new active window.
    if (spaceChanged) {
        Q_EMIT activeSpaceChanged();
    }
    if (applicationChanged) {
        Q_EMIT activeApplicationChanged();
    }
    if (stateChanged) {
        Q_EMIT activeWindowStateChanged();
    }
}

void X11WorkspaceContextMonitor::followActiveWindow()
{
    // This waits for the server's answer. With no active window, or an unreadable property, the id
    // becomes 0 and no window is watched.
    const auto active = X11WindowProperty::read(connection_, root_, activeWindowAtom_, 1);
    const xcb_window_t window = active ? active->singleWindow().value_or(0) : 0;
    if (watchedWindow_ != 0 && watchedWindow_ != window) {
        watchProperties(watchedWindow_, false);
    }
    // Selected again even for the same id: the server reuses the ids of destroyed
    // windows, and the selection made on the old window is gone with it.
    watchedWindow_ = window;
    if (watchedWindow_ != 0) {
        watchProperties(watchedWindow_, true);
    }
}

// Only queues the request; start() and drainEvents() flush it afterwards.
void X11WorkspaceContextMonitor::watchProperties(xcb_window_t window, bool watch)
{
    // Event masks are kept per client: this changes only what this connection hears.
    const uint32_t mask = watch ? XCB_EVENT_MASK_PROPERTY_CHANGE : XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
}

// Creates the atom if the server does not know the name yet; 0 means that the request failed.
xcb_atom_t X11WorkspaceContextMonitor::internAtom(const char* name) const
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    if (reply == nullptr) {
        return 0;
    }
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

} // namespace larkspire
