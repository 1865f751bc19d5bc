/*
 * Replaces a window's WM_CLASS with the given instance and class name, encoded in the local 8-bit
 * encoding, over Qt's own connection.
 */
#include "Platform/Linux/X11WindowClass.h"

#include "Platform/Linux/X11Connection.h"

#include <xcb/xproto.h>

namespace larkspire::X11WindowClass {

bool set(quint32 window, const QString& instance, const QString& className)
{
    xcb_connection_t* connection = X11Connection::qtConnection();
    if (connection == nullptr || window == 0) {
        return false;
    }
    // Two strings, each ending in a NUL.
    const QByteArray value = instance.toLocal8Bit() + '\0' + className.toLocal8Bit() + '\0';
    // The size counts both NULs: "foo" and "Foo" make 8 bytes.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
        static_cast<uint32_t>(value.size()), value.constData());
    xcb_flush(connection);
    // True says only that the request was sent; an error from the server is not waited for.
    return true;
}

} // namespace larkspire::X11WindowClass
