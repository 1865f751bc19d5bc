/*
 * Both searches, by class and by process id, hand a test to one shared walk over the root window's
 * client list, which stops at the first window the test accepts and asks the window manager to
 * activate it. Each test reads a property of the window, so a walk costs a server round trip per
 * window looked at. A true result means the request was sent; the window manager still decides
 * what happens.
 */
#include "Platform/Linux/X11WindowActivator.h"

#include "Platform/Linux/X11Connection.h"
#include "Platform/Linux/X11WindowProperty.h"

#include <algorithm>

namespace larkspire {

namespace {

// Marks the request as a user's action through a pager; window managers may treat an application's
// own request more strictly.
constexpr uint32_t sourcePager = 2;

// A match on either the instance or the class is enough. For "foo\0Foo\0" the split yields "foo",
// "Foo" and an empty part after the last NUL, which is skipped so that an empty wanted name cannot
// match it.
bool matchesClass(const QByteArray& wmClass, const QStringList& wanted)
{
    // WM_CLASS is two NUL-terminated strings: instance, then class.
    for (const QByteArray& part : wmClass.split('\0')) {
        if (part.isEmpty()) {
            continue;
        }
        const QString name = QString::fromUtf8(part);
        if (std::any_of(wanted.begin(), wanted.end(),
                [&name](const QString& w) { return name.compare(w, Qt::CaseInsensitive) == 0; })) {
            return true;
        }
    }
    return false;
}

} // namespace

bool X11WindowActivator::activateFirstClient(const std::function<bool(xcb_connection_t*, xcb_window_t)>& matches)
{
    xcb_connection_t* connection = X11Connection::qtConnection();
    const xcb_window_t root = X11Connection::rootWindow();
    if (connection == nullptr || root == 0) {
        return false;
    }
    // A list longer than 4096 windows is cut there, and the windows beyond it are not looked at.
    const auto clients = X11WindowProperty::read(connection, root, X11Connection::atom("_NET_CLIENT_LIST"), 4096);
    if (!clients || clients->type != XCB_ATOM_WINDOW || clients->format != 32) {
        return false;
    }
    for (const xcb_window_t window : clients->items) {
        if (matches(connection, window)) {
            activateWindow(window);
            return true;
        }
    }
    return false;
}

bool X11WindowActivator::activateWindowOfClass(const QStringList& wmClasses) const
{
    if (wmClasses.isEmpty()) {
        return false;
    }
    // Capturing by reference is fine here because the walk finishes before this call returns.
    return activateFirstClient([&wmClasses](xcb_connection_t* connection, xcb_window_t window) {
        const auto wmClass = X11WindowProperty::read(connection, window, XCB_ATOM_WM_CLASS, 256);
        return wmClass && wmClass->type == XCB_ATOM_STRING && matchesClass(wmClass->bytes, wmClasses);
    });
}

bool X11WindowActivator::activateWindowOfProcess(quint32 processId) const
{
    if (processId == 0) {
        return false;
    }
    const xcb_atom_t pidAtom = X11Connection::atom("_NET_WM_PID");
    return activateFirstClient([processId, pidAtom](xcb_connection_t* connection, xcb_window_t window) {
        // One item is enough for a process id; a window without the property fails the test and
        // the walk goes on.
        const auto pid = X11WindowProperty::read(connection, window, pidAtom, 1);
        return pid && pid->type == XCB_ATOM_CARDINAL && pid->format == 32 && pid->items.size() == 1
            && pid->items.front() == processId;
    });
}

void X11WindowActivator::activateWindow(xcb_window_t window)
{
    xcb_connection_t* connection = X11Connection::qtConnection();
    const xcb_window_t root = X11Connection::rootWindow();
    if (connection == nullptr || root == 0 || window == 0) {
        return;
    }
    // Zeroed first, so the data fields not set below are sent as 0.
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = X11Connection::atom("_NET_ACTIVE_WINDOW");
    event.data.data32[0] = sourcePager;
    event.data.data32[1] = XCB_CURRENT_TIME;
    // Sent to the root window with the substructure masks, the message reaches the window manager
    // and not the target window, which is only named in the event.
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

} // namespace larkspire
