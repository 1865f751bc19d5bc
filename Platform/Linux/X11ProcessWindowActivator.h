#pragma once

// A process's window brought forward through the window manager of the X
// display (the window whose _NET_WM_PID is the process).

#include "Platform/Linux/X11WindowActivator.h"
#include "Platform/ProcessWindowActivator.h"

namespace larkspire {

class X11ProcessWindowActivator final : public ProcessWindowActivator {
public:
    // False for a process id that no process can have (0, negative, beyond 32 bits).
    bool activateWindowOf(qint64 processId) override;

private:
    X11WindowActivator windows_;
};

} // namespace larkspire
