#pragma once

// A feature that starts or stops its monitors itself from its own settings
// and requests (Wi-Fi, VPN); the shell only asks it to reconcile.

namespace larkspire {

class ReconcilingMonitor {
public:
    virtual ~ReconcilingMonitor() = default;
    virtual void reconcileMonitoringState() = 0;
    // Withdraws the shell's request for monitoring, then reconciles (at termination).
    virtual void withdrawMonitoring() = 0;

protected:
    ReconcilingMonitor() = default;
    ReconcilingMonitor(const ReconcilingMonitor&) = default;
    ReconcilingMonitor& operator=(const ReconcilingMonitor&) = default;
};

} // namespace larkspire
