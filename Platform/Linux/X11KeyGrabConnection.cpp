/*
 * Holds one private X connection, through which keys are grabbed with XCB and keysyms are looked
 * up with Xlib. open() sets up the display and a socket notifier, which calls drainEvents() to
 * turn X events into signals. Grabbing and ungrabbing do nothing until open() has succeeded.
 * Ungrab requests are only buffered, so the caller ends a batch with flush() or close().
 */
#include "Platform/Linux/X11KeyGrabConnection.h"

#include "Foundation/Logging.h"
#include "Platform/Linux/X11Connection.h"

#include <QSocketNotifier>

#include <array>
#include <cstdlib>
#include <vector>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>

namespace larkspire {

LARKSPIRE_LOGGER(lcKeyGrabs, "larkspire.platform.x11")

namespace {

// Num Lock is Mod2 on every common layout.
constexpr std::array<uint16_t, 4> locks {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

} // namespace

X11KeyGrabConnection::X11KeyGrabConnection(const char* purpose, QObject* parent) : QObject(parent), purpose_(purpose)
{
}

X11KeyGrabConnection::~X11KeyGrabConnection()
{
    close();
}

bool X11KeyGrabConnection::open()
{
    if (connection_ != nullptr) {
        return true;
    }
    display_ = X11Connection::openPrivateDisplay(purpose_);
    if (display_ == nullptr) {
        if (!hasLoggedOpenFailure_) {
            hasLoggedOpenFailure_ = true;
            qCWarning(lcKeyGrabs) << "no X display:" << purpose_ << "stay with the desktop";
        }
        return false;
    }
    // drainEvents() reads with xcb_poll_for_event(), which gets the events only if XCB owns the
    // queue; by default Xlib does.
    XSetEventQueueOwner(display_, XCBOwnsEventQueue);
    connection_ = XGetXCBConnection(display_);
    root_ = DefaultRootWindow(display_);
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { drainEvents(); });
    return true;
}

void X11KeyGrabConnection::close()
{
    if (connection_ == nullptr) {
        return;
    }
    xcb_flush(connection_);
    dropConnection();
}

void X11KeyGrabConnection::dropConnection()
{
    // The notifier goes first, so that it does not watch a descriptor that is already closed.
    notifier_.reset();
    XCloseDisplay(display_);
    display_ = nullptr;
    connection_ = nullptr;
}

xcb_keycode_t X11KeyGrabConnection::keycode(unsigned long keysym) const
{
    return display_ != nullptr ? XKeysymToKeycode(display_, keysym) : 0;
}

bool X11KeyGrabConnection::grab(xcb_keycode_t keycode, const QList<uint16_t>& modifiers)
{
    if (connection_ == nullptr) {
        return false;
    }
    // All requests are queued before the first answer is awaited, so three masks make twelve
    // requests without twelve separate waits.
    std::vector<xcb_void_cookie_t> cookies;
    for (const uint16_t modifier : modifiers) {
        for (const uint16_t lock : locks) {
            cookies.push_back(xcb_grab_key_checked(
                connection_, 0, root_, modifier | lock, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        }
    }
    // BadAccess: another client holds the combination.
    bool refused = false;
    // The loop goes on after a refusal, so that every error is collected and freed.
    for (const xcb_void_cookie_t cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
            refused = true;
            std::free(error);
        }
    }
    if (refused) {
        // The other combinations may have been granted, so all of them are released.
        ungrab(keycode, modifiers);
    }
    return !refused;
}

void X11KeyGrabConnection::ungrab(xcb_keycode_t keycode, const QList<uint16_t>& modifiers)
{
    if (connection_ == nullptr) {
        return;
    }
    for (const uint16_t modifier : modifiers) {
        for (const uint16_t lock : locks) {
            xcb_ungrab_key(connection_, keycode, root_, modifier | lock);
        }
    }
}

void X11KeyGrabConnection::flush()
{
    if (connection_ != nullptr) {
        xcb_flush(connection_);
    }
}

void X11KeyGrabConnection::drainEvents()
{
    // Tested again on each turn because a receiver of the signals below may call close().
    while (connection_ != nullptr) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection_);
        if (event == nullptr) {
            break;
        }
        // The top bit only marks events sent by another client with SendEvent.
        const uint8_t type = event->response_type & 0x7F;
        if (type == XCB_KEY_PRESS) {
            const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
            Q_EMIT keyPressed(press->detail, press->state);
        } else if (type == XCB_MAPPING_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_mapping_notify_event_t*>(event);
            // Xlib keeps its own keysym table and does not see this event, as XCB owns the queue.
            // Handing it a copy makes it reload the table, so that keycode() already gives the new
            // answers when mappingChanged() is emitted.
            XMappingEvent mapping {};
            mapping.type = MappingNotify;
            mapping.display = display_;
            mapping.request = notify->request;
            mapping.first_keycode = notify->first_keycode;
            mapping.count = notify->count;
            XRefreshKeyboardMapping(&mapping);
            Q_EMIT mappingChanged();
        }
        std::free(event);
    }
    // A null event means either an empty queue or a broken connection; this tells them apart. The
    // connection is dropped before the signal, so receivers find isOpen() false and can open it
    // again.
    if (connection_ != nullptr && xcb_connection_has_error(connection_) != 0) {
        qCWarning(lcKeyGrabs) << "the X connection for" << purpose_ << "broke";
        dropConnection();
        Q_EMIT broken();
    }
}

} // namespace larkspire
