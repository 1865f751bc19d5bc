#pragma once

// Brings a running application's window forward on X11: finds a managed window
// (_NET_CLIENT_LIST) whose WM_CLASS matches and asks the window manager to
// activate it (_NET_ACTIVE_WINDOW), which also un-minimises it.

#include <QStringList>

#include <xcb/xcb.h>

namespace larkspire {

class X11WindowActivator {
public:
    // True when a window of one of `wmClasses` (compared ignoring case) was asked forward.
    bool activateWindowOfClass(const QStringList& wmClasses) const;
    // Asks the window manager to activate `window`, as a pager would.
    static void activateWindow(xcb_window_t window);
};

} // namespace larkspire
