/*
 * Joins two separate wishes into one running state, calling the monitor only when their
 * combination changes.
 */
#include "SharedConnectivityMonitorLease.h"

#include "WifiMonitoring.h"

namespace larkspire {

void SharedConnectivityMonitorLease::setWiFiRequested(bool requested)
{
    // Requests are flags and not a count, so asking twice still takes one withdrawal.
    if (requested == isWiFiRequested_) {
        return;
    }
    isWiFiRequested_ = requested;
    reconcile();
}

void SharedConnectivityMonitorLease::setVPNRequested(bool requested)
{
    if (requested == isVPNRequested_) {
        return;
    }
    isVPNRequested_ = requested;
    reconcile();
}

void SharedConnectivityMonitorLease::reconcile()
{
    // Wi-Fi on starts the monitor, VPN on changes nothing, Wi-Fi off leaves it running, and VPN
    // off stops it.
    const bool wanted = isWiFiRequested_ || isVPNRequested_;
    if (wanted == isMonitoring_) {
        return;
    }
    isMonitoring_ = wanted;
    if (wanted) {
        monitor_.startMonitoring();
    } else {
        monitor_.stopMonitoring();
    }
}

} // namespace larkspire
