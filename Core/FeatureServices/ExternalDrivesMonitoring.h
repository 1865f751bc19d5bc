#pragma once

// The external-drives feature as the shell drives it.

#include "Core/FeatureServices/MonitoredFeature.h"

namespace larkspire {

class ExternalDrivesMonitoring : public MonitoredFeature {
public:
    // Whether mounted disk images count as drives; takes effect without a restart.
    virtual void setIncludeDiskImages(bool include) = 0;
};

} // namespace larkspire
