#pragma once

// The running applications of an X11 desktop: the WM_CLASS of each window in
// the window manager's client list (_NET_CLIENT_LIST). Without X11 there are none.

#include "Platform/RunningApplications.h"

namespace larkspire {

class X11RunningApplications final : public RunningApplications {
public:
    QList<RunningApplication> list() const override;
};

} // namespace larkspire
