#pragma once

// Keeps the one connectivity monitor running while the Wi-Fi or the VPN view
// model wants it, and starts or stops it only when that joint wish changes.
// Main thread only.

namespace larkspire {

class WifiMonitoring;

class SharedConnectivityMonitorLease {
public:
    explicit SharedConnectivityMonitorLease(WifiMonitoring& monitor) : monitor_(monitor) { }

    void setWiFiRequested(bool requested);
    void setVPNRequested(bool requested);
    bool isMonitoring() const { return isMonitoring_; }

private:
    void reconcile();

    WifiMonitoring& monitor_;
    bool isWiFiRequested_ = false;
    bool isVPNRequested_ = false;
    bool isMonitoring_ = false;
};

} // namespace larkspire
