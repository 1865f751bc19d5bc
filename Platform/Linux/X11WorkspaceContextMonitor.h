#pragma once

// Workspace changes on X11, watched on a connection of its own (so that the
// event masks Qt sets on the root window stay untouched): property changes of
// _NET_CURRENT_DESKTOP and _NET_ACTIVE_WINDOW on the root window, and of
// _NET_WM_STATE on whichever window is active at the time.

#include "Platform/WorkspaceContextMonitor.h"

#include <xcb/xcb.h>

#include <memory>

class QSocketNotifier;

namespace larkspire {

class X11WorkspaceContextMonitor final : public WorkspaceContextMonitor {
    Q_OBJECT
public:
    explicit X11WorkspaceContextMonitor(QObject* parent = nullptr);
    ~X11WorkspaceContextMonitor() override;

    void start() override;
    void stop() override;

private:
    void drainEvents();
    // Moves the state watch to the window that is active now.
    void followActiveWindow();
    void watchProperties(xcb_window_t window, bool watch);
    xcb_atom_t internAtom(const char* name) const;

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_window_t watchedWindow_ = 0;
    xcb_atom_t currentDesktopAtom_ = 0;
    xcb_atom_t activeWindowAtom_ = 0;
    xcb_atom_t stateAtom_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace larkspire
