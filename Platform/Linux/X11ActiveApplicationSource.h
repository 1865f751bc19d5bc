#pragma once

// The active application on X11: the window of _NET_ACTIVE_WINDOW on the root
// window, named by its application id (_GTK_APPLICATION_ID or
// _KDE_NET_WM_DESKTOP_FILE, else the WM_CLASS instance), its WM_CLASS class and
// its _NET_WM_PID. The names of a window are read once while it stays active.

#include "Platform/ActiveApplicationSource.h"

namespace larkspire {

class X11ActiveApplicationSource final : public ActiveApplicationSource {
public:
    std::optional<ActiveApplication> activeApplication() override;
    bool activate(quint32 window) override;

private:
    std::optional<ActiveApplication> cached_;
};

} // namespace larkspire
