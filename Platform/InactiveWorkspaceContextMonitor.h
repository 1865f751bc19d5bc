#pragma once

// A workspace monitor that never reports.

#include "Platform/WorkspaceContextMonitor.h"

namespace larkspire {

class InactiveWorkspaceContextMonitor final : public WorkspaceContextMonitor {
    Q_OBJECT
public:
    using WorkspaceContextMonitor::WorkspaceContextMonitor;

    void start() override { }
    void stop() override { }
};

} // namespace larkspire
