#pragma once

// The Focus feature as the shell drives it: monitoring runs while requested.

#include "Core/FeatureServices/ReconcilingMonitor.h"

namespace larkspire {

class FocusMonitoring : public ReconcilingMonitor {
public:
    // Records the request; true when that changed it.
    virtual bool setMonitoringRequested(bool requested) = 0;
};

} // namespace larkspire
