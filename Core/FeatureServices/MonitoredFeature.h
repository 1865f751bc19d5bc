#pragma once

// A feature that watches the system while its monitoring runs. Starting while
// running and stopping while stopped change nothing. Main thread only.

namespace larkspire {

class MonitoredFeature {
public:
    virtual ~MonitoredFeature() = default;
    virtual void startMonitoring() = 0;
    virtual void stopMonitoring() = 0;

protected:
    MonitoredFeature() = default;
    MonitoredFeature(const MonitoredFeature&) = default;
    MonitoredFeature& operator=(const MonitoredFeature&) = default;
};

} // namespace larkspire
