#pragma once

// The now-playing feature as the shell drives it: its monitoring and the
// filter of which players count.

#include "Core/FeatureServices/MonitoredFeature.h"
#include "Core/Settings/NowPlayingSourceFilter.h"

namespace larkspire {

class NowPlayingMonitoring : public MonitoredFeature {
public:
    virtual void updateSourceFilter(NowPlayingSourceFilter filter) = 0;
};

} // namespace larkspire
