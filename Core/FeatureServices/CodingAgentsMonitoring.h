#pragma once

// The coding-agents feature as the shell drives it: its monitoring and whether
// finished agent runs are shown.

#include "Core/FeatureServices/MonitoredFeature.h"

#include <functional>

namespace larkspire {

class CodingAgentsMonitoring : public MonitoredFeature {
public:
    // Asked each time the shown runs are filtered.
    virtual void setShowsFinishedSessions(std::function<bool()> provider) = 0;
    // Filters the shown runs again.
    virtual void apply() = 0;
};

} // namespace larkspire
