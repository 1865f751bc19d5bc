/*
 * Gives access to the X11 connection Qt already holds, and on top of it a second private display,
 * the root window and cached atom lookups. Everything starts from Qt's native interface, so
 * without an application object or on another platform the functions return null or 0, which
 * callers have to check.
 */
#include "Platform/Linux/X11Connection.h"

#include "Foundation/Logging.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QHash>

#include <cstdlib>
#include <cstring>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>

namespace larkspire::X11Connection {

namespace {

LARKSPIRE_LOGGER(lcConnection, "larkspire.platform.x11")

QNativeInterface::QX11Application* nativeX11()
{
    if (qGuiApp == nullptr) {
        return nullptr;
    }
    // Null when Qt runs on a platform other than X11, such as Wayland.
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
}

} // namespace

xcb_connection_t* qtConnection()
{
    auto* native = nativeX11();
    return native != nullptr ? native->connection() : nullptr;
}

_XDisplay* qtDisplay()
{
    auto* native = nativeX11();
    return native != nullptr ? native->display() : nullptr;
}

_XDisplay* openPrivateDisplay(const char* purpose)
{
    _XDisplay* shared = qtDisplay();
    if (shared == nullptr) {
        return nullptr;
    }
    // Uses the display string of Qt's own connection, so both reach the same server. The caller
    // owns the result and closes it with XCloseDisplay.
    _XDisplay* display = XOpenDisplay(DisplayString(shared));
    if (display == nullptr) {
        qCWarning(lcConnection) << "could not open a second connection to the X server:" << purpose;
    }
    return display;
}

xcb_window_t rootWindow()
{
    xcb_connection_t* connection = qtConnection();
    if (connection == nullptr) {
        return 0;
    }
    const xcb_setup_t* setup = xcb_get_setup(connection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    // Takes the first screen of the server's list, whichever screen Qt uses as its default.
    return screens.rem > 0 ? screens.data->root : 0;
}

xcb_atom_t atom(const char* name)
{
    // Atoms keep their value while the server runs, so each name costs one round trip. The table
    // has no lock, so calls must not overlap between threads.
    static QHash<QByteArray, xcb_atom_t> cache;
    const QByteArray key(name);
    if (const auto found = cache.constFind(key); found != cache.constEnd()) {
        return found.value();
    }
    xcb_connection_t* connection = qtConnection();
    // Failures return before the insert, so a name asked for too early is looked up again later.
    if (connection == nullptr) {
        return 0;
    }
    // The 0 asks the server to create an atom that does not exist yet.
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(key.size()), key.constData());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr) {
        return 0;
    }
    const xcb_atom_t value = reply->atom;
    // Replies from xcb are allocated with malloc and belong to the caller.
    std::free(reply);
    cache.insert(key, value);
    return value;
}

} // namespace larkspire::X11Connection
