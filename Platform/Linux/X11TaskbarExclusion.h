#pragma once

// Keeps a window out of the taskbar and pager on X11: before it is mapped,
// _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER join the window's
// _NET_WM_STATE, which the window manager reads when it maps the window (Qt
// keeps states it does not manage itself).

#include "Platform/TaskbarExclusion.h"

namespace larkspire {

class X11TaskbarExclusion final : public TaskbarExclusion {
public:
    void exclude(QWindow& window) override;
};

} // namespace larkspire
