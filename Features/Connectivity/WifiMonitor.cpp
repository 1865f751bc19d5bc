/*
 * Reads the network source when it reports a change and hands the evaluated status to the
 * registered handlers. Path changes are read at once, interface changes after two delays, and a
 * returned service is also read at once but held back while its readings differ from the known
 * status. These routes meet in updateStatus, which allows one read at a time, and end in apply,
 * which stores the values before it calls the handlers.
 */
#include "WifiMonitor.h"

#include "ConnectivityEvaluation.h"

#include <QPointer>

#include <utility>

namespace larkspire {

WifiMonitor::WifiMonitor(NetworkConnectivitySource& source, Scheduler& scheduler,
    HotspotBatteryMonitor& hotspotBatteryMonitor, QObject* parent)
    : QObject(parent), source_(source), scheduler_(scheduler), hotspotBatteryMonitor_(hotspotBatteryMonitor)
{
    // The battery monitor has a single callback slot, filled here and emptied in the destructor,
    // so a second WifiMonitor on the same battery monitor would take over the relay.
    hotspotBatteryMonitor_.onBatteryLevelChange = [guard = QPointer(this)](int level) {
        if (WifiMonitor* monitor = guard.data()) {
            for (const BatteryHandler& handler : monitor->hotspotBatteryChangeHandlers_) {
                handler(level);
            }
        }
    };
}

WifiMonitor::~WifiMonitor()
{
    stopMonitoring();
    hotspotBatteryMonitor_.onBatteryLevelChange = nullptr;
}

std::optional<int> WifiMonitor::currentHotspotBatteryLevel() const
{
    return hotspotBatteryMonitor_.currentBatteryLevel.value();
}

void WifiMonitor::startMonitoring()
{
    if (isMonitoring_) {
        return;
    }
    // Set before the source starts, because answers are dropped while the flag is false.
    isMonitoring_ = true;
    source_.start([this](NetworkConnectivitySource::Change change) { handleChange(change); });
    updateStatus();
}

void WifiMonitor::stopMonitoring()
{
    if (!isMonitoring_) {
        return;
    }
    // lastStatus_ is kept, so a handler added later still gets it at once. isReading_ is kept as
    // well: a read may be in flight, and its answer clears the flag.
    isMonitoring_ = false;
    pendingInterfaceUpdate_.cancel();
    pendingSettledUpdate_.cancel();
    pendingReturnUpdate_.cancel();
    isJudgingReturn_ = false;
    source_.stop();
    hotspotBatteryMonitor_.setBrowsing(false);
    hotspotBatteryMonitor_.resetBatteryLevel();
}

void WifiMonitor::addStatusChangeHandler(StatusHandler handler)
{
    statusChangeHandlers_.push_back(handler);
    if (lastStatus_) {
        handler(*lastStatus_);
    }
}

void WifiMonitor::addHotspotBatteryChangeHandler(BatteryHandler handler)
{
    hotspotBatteryChangeHandlers_.push_back(std::move(handler));
}

void WifiMonitor::handleChange(NetworkConnectivitySource::Change change)
{
    // Further changes restart the wait: after a return at 0 s, a path change at 3 s moves its end
    // from 5 s to 8 s.
    if (isJudgingReturn_ && change != NetworkConnectivitySource::Change::serviceReturned) {
        waitForTheReturnToSettle();
    }
    switch (change) {
    case NetworkConnectivitySource::Change::wifiInterface:
        handleWiFiInterfaceChange();
        return;
    case NetworkConnectivitySource::Change::serviceReturned:
        handleServiceReturn();
        return;
    case NetworkConnectivitySource::Change::path:
        updateStatus();
        return;
    }
}

void WifiMonitor::handleWiFiInterfaceChange()
{
    auto evaluate = [guard = QPointer(this)] {
        if (guard) {
            guard->updateStatus();
        }
    };
    // Assigning replaces the tasks of an earlier change: with changes at 0 s and 0.1 s, the
    // evaluations run at 0.3 s and 1.6 s.
    pendingInterfaceUpdate_ = scheduler_.schedule(interfaceUpdateDelay, evaluate);
    pendingSettledUpdate_ = scheduler_.schedule(settledUpdateDelay, evaluate);
}

void WifiMonitor::handleServiceReturn()
{
    // Without a status known from before, the first reading is the first report.
    isJudgingReturn_ = lastStatus_.has_value();
    if (isJudgingReturn_) {
        waitForTheReturnToSettle();
    }
    // Read without waiting even while judging, since a matching answer ends the wait early.
    updateStatus();
}

void WifiMonitor::waitForTheReturnToSettle()
{
    pendingReturnUpdate_ = scheduler_.schedule(returnSettleDelay, [guard = QPointer(this)] {
        if (WifiMonitor* monitor = guard.data()) {
            // Cleared before the read so that its answer is applied even if it differs from the
            // known status.
            monitor->isJudgingReturn_ = false;
            monitor->updateStatus();
        }
    });
}

bool WifiMonitor::isKnown(const ConnectivityEvaluation& evaluation) const
{
    // Names and signal level are not compared. A reading with the same flags but another Wi-Fi
    // name counts as known and is applied, which updates the name.
    return lastStatus_ == evaluation.status && isInternetAvailable_ == evaluation.isInternetAvailable;
}

void WifiMonitor::updateStatus()
{
    // Three changes during one read set the same flag and lead to one more read, not three.
    if (isReading_) {
        isReadAgainWanted_ = true;
        return;
    }
    isReading_ = true;
    source_.read(this, [this](std::optional<NetworkPathReading> reading) {
        // Must come first, or the updateStatus call below would only ask for another read and
        // never start it.
        isReading_ = false;
        // A change during the read makes its answer stale: the next read replaces it.
        if (std::exchange(isReadAgainWanted_, false) && isMonitoring_) {
            updateStatus();
            return;
        }
        if (!reading || !isMonitoring_) {
            return;
        }
        // No tether property on this platform: a hotspot is a metered Wi-Fi path.
        const ConnectivityEvaluation evaluation = ConnectivityEvaluation::evaluate(*reading);
        if (isJudgingReturn_) {
            // A differing reading is not stored either, so the comparison stays with the status
            // from before. The settle task reads again later.
            if (!isKnown(evaluation)) {
                return;
            }
            isJudgingReturn_ = false;
            pendingReturnUpdate_.cancel();
        }
        apply(evaluation);
    });
}

void WifiMonitor::apply(const ConnectivityEvaluation& evaluation)
{
    const bool hotspot = evaluation.status.hotspot;
    hotspotBatteryMonitor_.setBrowsing(hotspot);
    if (!hotspot) {
        hotspotBatteryMonitor_.resetBatteryLevel();
    }
    // WifiStatus carries only flags, so handlers fetch these values through the getters and must
    // find them already updated.
    currentWiFiName_ = evaluation.wifiName;
    currentWiFiSignalLevel_ = evaluation.wifiSignalLevel;
    currentVPNName_ = evaluation.vpnName;
    isInternetAvailable_ = evaluation.isInternetAvailable;
    lastStatus_ = evaluation.status;
    // A handler may add another; the copy keeps this round to those registered now.
    const std::vector<StatusHandler> handlers = statusChangeHandlers_;
    for (const StatusHandler& handler : handlers) {
        handler(evaluation.status);
    }
}

} // namespace larkspire
