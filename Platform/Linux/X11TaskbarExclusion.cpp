/*
 * Merges the two skip atoms into a window's _NET_WM_STATE: it reads the current list, appends what
 * is missing and writes the whole list back. Without an X11 connection from Qt it does nothing.
 */
#include "Platform/Linux/X11TaskbarExclusion.h"

#include "Platform/Linux/X11Connection.h"

#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace larkspire {

void X11TaskbarExclusion::exclude(QWindow& window)
{
    xcb_connection_t* connection = X11Connection::qtConnection();
    if (connection == nullptr) {
        return;
    }
    // winId() creates the native window if there is none yet, so the property can be set before
    // the window is shown.
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t state = X11Connection::atom("_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = X11Connection::atom("_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t skipPager = X11Connection::atom("_NET_WM_STATE_SKIP_PAGER");
    std::vector<xcb_atom_t> atoms;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 1024), nullptr),
        &std::free);
    // A window without the property leaves the list empty. The value length is in bytes, so 12
    // bytes make 3 atoms.
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* present = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        atoms.assign(present, present + xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t)));
    }
    for (const xcb_atom_t wanted : {skipTaskbar, skipPager}) {
        if (std::find(atoms.begin(), atoms.end(), wanted) == atoms.end()) {
            atoms.push_back(wanted);
        }
    }
    // Replacing drops whatever is not in the list, which is why the atoms already present were
    // copied first.
    xcb_change_property(
        connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()), atoms.data());
    xcb_flush(connection);
}

} // namespace larkspire
