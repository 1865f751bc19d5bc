#pragma once

// Keeps one of the program's own windows out of the desktop's taskbar and
// pager while it stays a normal window that can be minimised.
//
// Implementations: X11TaskbarExclusion (the window's _NET_WM_STATE gets
// _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER) and
// InactiveTaskbarExclusion (nothing changes).

class QWindow;

namespace larkspire {

class TaskbarExclusion {
public:
    virtual ~TaskbarExclusion() = default;

    // Before the window is shown, each time it is shown from hidden.
    virtual void exclude(QWindow& window) = 0;

protected:
    TaskbarExclusion() = default;
    TaskbarExclusion(const TaskbarExclusion&) = default;
    TaskbarExclusion& operator=(const TaskbarExclusion&) = default;
};

} // namespace larkspire
