#pragma once

// Power sources that are never read: no reading is ever reported.

#include "Platform/PowerSourceMonitor.h"

namespace larkspire {

class InactivePowerSourceMonitor final : public PowerSourceMonitor {
    Q_OBJECT
public:
    using PowerSourceMonitor::PowerSourceMonitor;

    void start() override { }
};

} // namespace larkspire
