/*
 * Keeps the desktop's notification windows off the screen while hiding is on. setHiding() opens a
 * connection on first use, asks for events about the root window's children and then sweeps the
 * windows already mapped; drainEvents() deals with those that come later. Both paths meet in
 * hideIfNotification(), which checks the window's type, remembers the window and moves it. Turning
 * hiding off stops the listening and moves nothing back.
 */
#include "Platform/Linux/X11NotificationWindowHider.h"

#include "Foundation/Logging.h"
#include "Platform/Linux/X11Connection.h"
#include "Platform/Linux/X11WindowProperty.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace larkspire {

LARKSPIRE_LOGGER(lcNotificationWindows, "larkspire.platform.x11")

X11NotificationWindowHider::X11NotificationWindowHider(QObject* parent) : QObject(parent)
{
}

X11NotificationWindowHider::~X11NotificationWindowHider()
{
    // The notifier must stop watching the socket before xcb_disconnect() closes it.
    notifier_.reset();
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
    }
}

bool X11NotificationWindowHider::isAvailable() const
{
    return connection_ != nullptr || X11Connection::qtConnection() != nullptr;
}

void X11NotificationWindowHider::setHiding(bool hiding)
{
    // If the connection cannot be opened, isHiding_ stays as it was, so a later call tries again.
    if (hiding == isHiding_ || (hiding && connection_ == nullptr && !openConnection())) {
        return;
    }
    isHiding_ = hiding;
    // On the root window this mask reports the mapping, moving and destruction of its direct
    // children.
    const uint32_t mask = hiding ? uint32_t(XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY) : uint32_t(XCB_EVENT_MASK_NO_EVENT);
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
    notifier_->setEnabled(hiding);
    if (hiding) {
        // Runs after the event mask is set: in the reverse order, a window mapped between the two
        // steps would be missed by both.
        hideMappedNotifications();
    }
}

void X11NotificationWindowHider::hideMappedNotifications()
{
    // Their MapNotify came before we listened. One mapped meanwhile is moved twice, which does no harm.
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
    if (tree == nullptr) {
        return;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    // All requests are sent before the first reply is read, so the sweep does not wait for a round
    // trip per window.
    std::vector<xcb_get_window_attributes_cookie_t> cookies;
    cookies.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        cookies.push_back(xcb_get_window_attributes(connection_, children[i]));
    }
    for (int i = 0; i < count; ++i) {
        xcb_get_window_attributes_reply_t* attributes
            = xcb_get_window_attributes_reply(connection_, cookies[size_t(i)], nullptr);
        // No reply means the window has gone since the tree was read.
        if (attributes != nullptr && attributes->map_state != XCB_MAP_STATE_UNMAPPED) {
            hideIfNotification(children[i]);
        }
        std::free(attributes);
    }
    std::free(tree);
}

bool X11NotificationWindowHider::openConnection()
{
    // A connection of our own: Qt must not see the root's structure events.
    if (X11Connection::qtConnection() == nullptr) {
        return false;
    }
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screen);
    // xcb_connect() returns a connection object even when it fails, so the error has to be asked
    // for, and the object still has to be released with xcb_disconnect().
    if (xcb_connection_has_error(connection) != 0) {
        qCWarning(lcNotificationWindows) << "could not open a second connection to the X server:"
                                         << "the desktop's notification windows stay on screen";
        xcb_disconnect(connection);
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // The iterator starts at screen 0 and only moves forward: for default screen 1 it steps once.
    // If the list ends early, root_ becomes 0.
    for (int i = 0; i < screen && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    connection_ = connection;
    root_ = screens.rem > 0 ? screens.data->root : 0;
    windowTypeAtom_ = internAtom("_NET_WM_WINDOW_TYPE");
    notificationTypeAtom_ = internAtom("_NET_WM_WINDOW_TYPE_NOTIFICATION");
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { drainEvents(); });
    return true;
}

unsigned int X11NotificationWindowHider::internAtom(const char* name) const
{
    // The 0 asks the server to create the atom if no client has used the name yet. The length
    // leaves out the terminating null.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection_, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

void X11NotificationWindowHider::drainEvents()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        // Errors of unchecked requests, such as a move of a window that has just closed, arrive
        // here with type 0 and are simply freed.
        switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY:
            if (isHiding_) {
                hideIfNotification(reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
            }
            break;
        case XCB_CONFIGURE_NOTIFY: {
            // A server that places its window again on every redraw is moved away again.
            const auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event);
            // Our own move is reported here as well; the position test ignores it, so that a move
            // is not answered with another move.
            if (isHiding_ && notificationWindows_.contains(configure->window)
                && (configure->x != offScreenPosition || configure->y != offScreenPosition)) {
                moveOffScreen(configure->window);
            }
            break;
        }
        case XCB_DESTROY_NOTIFY:
            // The server may give the id to a new window later, which must not be taken for a
            // notification.
            notificationWindows_.remove(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
            break;
        default:
            break;
        }
        std::free(event);
    }
}

void X11NotificationWindowHider::hideIfNotification(unsigned int window)
{
    // A window gone meanwhile answers nothing; xcb reports that as an error event, never a failure.
    const auto type = X11WindowProperty::read(connection_, window, windowTypeAtom_, 32);
    if (!type || !type->containsAtom(notificationTypeAtom_)) {
        return;
    }
    notificationWindows_.insert(window);
    moveOffScreen(window);
}

void X11NotificationWindowHider::moveOffScreen(unsigned int window)
{
    // A negative coordinate survives the cast: -5 is sent as 0xFFFFFFFB, and the server reads the
    // low 16 bits as -5 again.
    const uint32_t position[] = {uint32_t(offScreenPosition), uint32_t(offScreenPosition)};
    xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    // Without this the request could sit in XCB's buffer after control returns to the event loop.
    xcb_flush(connection_);
}

} // namespace larkspire
