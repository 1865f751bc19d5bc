/*
 * Reads the client list from the root window, then WM_CLASS from each client, and gathers the
 * distinct applications in client list order. A missing connection or an unusable list gives an
 * empty result, while a window without a usable WM_CLASS is merely skipped.
 */
#include "Platform/Linux/X11RunningApplications.h"

#include "Platform/Linux/X11Connection.h"
#include "Platform/Linux/X11WindowProperty.h"

namespace larkspire {

QList<RunningApplication> X11RunningApplications::list() const
{
    QList<RunningApplication> applications;
    xcb_connection_t* connection = X11Connection::qtConnection();
    const xcb_window_t root = X11Connection::rootWindow();
    if (connection == nullptr || root == 0) {
        return applications;
    }
    const auto clients = X11WindowProperty::read(connection, root, X11Connection::atom("_NET_CLIENT_LIST"), 4096);
    if (!clients || clients->type != XCB_ATOM_WINDOW || clients->format != 32) {
        return applications;
    }
    for (const xcb_window_t window : clients->items) {
        const auto wmClass = X11WindowProperty::read(connection, window, XCB_ATOM_WM_CLASS, 256);
        if (!wmClass || wmClass->type != XCB_ATOM_STRING) {
            continue;
        }
        // Two NUL-terminated strings: instance, then class.
        const QList<QByteArray> parts = wmClass->bytes.split('\0');
        // The class goes first, the instance second: "xterm\0XTerm\0" splits into "xterm", "XTerm"
        // and an empty part. value() gives an empty array for a missing part, so malformed data
        // does no harm.
        const RunningApplication application {QString::fromUtf8(parts.value(1)), QString::fromUtf8(parts.value(0))};
        if (!application.name.isEmpty() && !applications.contains(application)) {
            applications.append(application);
        }
    }
    return applications;
}

} // namespace larkspire
