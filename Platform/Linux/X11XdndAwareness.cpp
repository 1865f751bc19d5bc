/*
 * Writes XdndAware with version 5 on the window over Qt's connection, replacing any value there,
 * and does nothing when Qt does not run on X11.
 */
#include "Platform/Linux/X11XdndAwareness.h"

#include "Platform/Linux/X11Connection.h"

#include <QWindow>

namespace larkspire {

void X11XdndAwareness::mark(QWindow& window)
{
    xcb_connection_t* connection = X11Connection::qtConnection();
    if (connection == nullptr) {
        return;
    }
    const xcb_atom_t version = 5;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
        X11Connection::atom("XdndAware"), XCB_ATOM_ATOM, 32, 1, &version);
    xcb_flush(connection);
}

} // namespace larkspire
