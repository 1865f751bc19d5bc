#pragma once

// A lock monitor that never reports: the screen counts as unlocked for good.

#include "Platform/LockScreenMonitoring.h"

namespace larkspire {

class InactiveLockScreenMonitoringService final : public LockScreenMonitoring {
    Q_OBJECT
public:
    using LockScreenMonitoring::LockScreenMonitoring;

    void startMonitoring() override { }
    void stopMonitoring() override { }
};

} // namespace larkspire
