#pragma once

// The one connectivity monitor: it follows the network source, evaluates
// every path change at once and lets Wi-Fi link changes settle (two
// evaluations, 0.2 s and 1.5 s after the last change of a burst). When the
// source's service comes back on the bus, what it reports is held against the
// status known before it left: a reading that matches ends the wait at once
// and announces nothing, and one that differs is handed on only once the
// service has reported no change for returnSettleDelay (so that the state it
// builds up piece by piece announces nothing on the way). It hands
// each evaluation's three flags to the status handlers in registration
// order, with the name, level and VPN name stored first. It starts and stops
// the hotspot battery browsing and relays the battery level. Reading the
// source never blocks: evaluations run on the main thread as the source's
// answers arrive, with at most one read in flight; changes during a read
// make one more read once it answers, in place of its stale answer, and an
// answer that arrives after monitoring stopped is dropped. Without the source's
// service nothing is delivered. Main thread only.

#include "HotspotBatteryMonitor.h"
#include "WifiMonitoring.h"

#include "Foundation/Scheduler.h"
#include "Platform/NetworkConnectivitySource.h"

#include <QObject>

#include <vector>

namespace larkspire {

struct ConnectivityEvaluation;

class WifiMonitor final : public QObject, public WifiMonitoring {
    Q_OBJECT
public:
    static constexpr double interfaceUpdateDelay = 0.2;
    static constexpr double settledUpdateDelay = 1.5;
    static constexpr double returnSettleDelay = 5;

    WifiMonitor(NetworkConnectivitySource& source, Scheduler& scheduler, HotspotBatteryMonitor& hotspotBatteryMonitor,
        QObject* parent = nullptr);
    ~WifiMonitor() override;

    std::optional<QString> currentWiFiName() const override { return currentWiFiName_; }
    std::optional<QString> currentVPNName() const override { return currentVPNName_; }
    bool isInternetAvailable() const override { return isInternetAvailable_; }
    double currentWiFiSignalLevel() const override { return currentWiFiSignalLevel_; }
    std::optional<int> currentHotspotBatteryLevel() const override;

    void startMonitoring() override;
    void stopMonitoring() override;
    void addStatusChangeHandler(StatusHandler handler) override;
    void addHotspotBatteryChangeHandler(BatteryHandler handler) override;

    bool isMonitoring() const { return isMonitoring_; }
    // False while the source's service is not there.
    bool isAvailable() const { return source_.isAvailable(); }

private:
    void handleChange(NetworkConnectivitySource::Change change);
    void handleWiFiInterfaceChange();
    void handleServiceReturn();
    void waitForTheReturnToSettle();
    // While a returned service is judged: whether the reading says what was known before it left.
    bool isKnown(const ConnectivityEvaluation& evaluation) const;
    void updateStatus();
    void apply(const ConnectivityEvaluation& evaluation);

    NetworkConnectivitySource& source_;
    Scheduler& scheduler_;
    HotspotBatteryMonitor& hotspotBatteryMonitor_;
    std::vector<StatusHandler> statusChangeHandlers_;
    std::vector<BatteryHandler> hotspotBatteryChangeHandlers_;
    std::optional<WifiStatus> lastStatus_;
    bool isMonitoring_ = false;
    std::optional<QString> currentWiFiName_;
    std::optional<QString> currentVPNName_;
    bool isInternetAvailable_ = true;
    double currentWiFiSignalLevel_ = 1.0;
    DelayedTask pendingInterfaceUpdate_;
    DelayedTask pendingSettledUpdate_;
    DelayedTask pendingReturnUpdate_;
    bool isJudgingReturn_ = false;
    bool isReading_ = false;
    bool isReadAgainWanted_ = false;
};

} // namespace larkspire
