#pragma once

// Brings a running application's window forward on X11: finds a managed window
// (_NET_CLIENT_LIST) whose WM_CLASS matches, or whose _NET_WM_PID names the
// process, and asks the window manager to activate it (_NET_ACTIVE_WINDOW),
// which also un-minimises it.

#include <QStringList>

#include <xcb/xcb.h>

#include <functional>

namespace larkspire {

class X11WindowActivator {
public:
    // True when a window of one of `wmClasses` (compared ignoring case) was asked forward.
    bool activateWindowOfClass(const QStringList& wmClasses) const;
    // True when a window of the process was asked forward.
    bool activateWindowOfProcess(quint32 processId) const;
    // Asks the window manager to activate `window`, as a pager would.
    static void activateWindow(xcb_window_t window);

private:
    // Activates the first managed window `matches` accepts; false when none does.
    static bool activateFirstClient(const std::function<bool(xcb_connection_t*, xcb_window_t)>& matches);
};

} // namespace larkspire
