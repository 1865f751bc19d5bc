#pragma once

// A desktop without a taskbar to keep windows out of: nothing changes.

#include "Platform/TaskbarExclusion.h"

namespace larkspire {

class InactiveTaskbarExclusion final : public TaskbarExclusion {
public:
    void exclude(QWindow&) override { }
};

} // namespace larkspire
