/*
 * Turns the monitor's reports into published Wi-Fi, hotspot and internet state and into spaced
 * announcements. receiveStatus compares a report with the flags published by the previous one,
 * announces the first difference at once and schedules the others. Battery levels come by a
 * separate handler and count only during an active hotspot. Switching monitoring on or off drops
 * waiting announcements and starts a new generation.
 */
#include "WifiViewModel.h"

#include "HotspotBatteryMonitor.h"
#include "WifiMonitoring.h"

#include <QPointer>

#include <algorithm>

namespace larkspire {

WifiViewModel::WifiViewModel(WifiMonitoring& monitor, Scheduler& scheduler,
    HotspotBatteryMonitor& hotspotBatteryMonitor, MonitorStateUpdate updateMonitorState, QObject* parent)
    : QObject(parent),
      monitor_(monitor),
      scheduler_(scheduler),
      hotspotBatteryMonitor_(hotspotBatteryMonitor),
      updateMonitorState_(updateMonitorState ? std::move(updateMonitorState) : directMonitorStateUpdate(monitor))
{
    monitor_.addStatusChangeHandler([guard = QPointer(this)](const WifiStatus& status) {
        if (guard) {
            guard->receiveStatus(status);
        }
    });
    monitor_.addHotspotBatteryChangeHandler([guard = QPointer(this)](int level) {
        if (guard) {
            guard->receiveBatteryLevel(level);
        }
    });
}

WifiViewModel::~WifiViewModel() = default;

void WifiViewModel::reconcileMonitoringState()
{
    if (isMonitoringRequested_ == isMonitoringEnabled_) {
        return;
    }
    ++monitoringGeneration_;
    isMonitoringEnabled_ = isMonitoringRequested_;
    // Done for a start as well as a stop, and before the monitor is switched, so nothing from the
    // old period is left when new reports arrive.
    cancelPendingEvents();
    updateMonitorState_(isMonitoringEnabled_);
    if (!isMonitoringEnabled_) {
        isInitialCheck_ = true;
    }
}

void WifiViewModel::withdrawMonitoring()
{
    isMonitoringRequested_ = false;
    reconcileMonitoringState();
}

void WifiViewModel::receiveStatus(const WifiStatus& status)
{
    if (!isMonitoringEnabled_) {
        return;
    }
    const bool connectedWifi = status.wifi && !status.hotspot;
    const bool hotspot = status.hotspot;
    wifiName.set(connectedWifi ? monitor_.currentWiFiName().value_or(QString()) : QString());
    wifiSignalLevel.set(connectedWifi ? monitor_.currentWiFiSignalLevel() : 0.0);
    const bool internet = monitor_.isInternetAvailable();
    // wifiConnected, hotspotActive and isInternetAvailable still hold the previous report here.
    // They are set after the comparison, as setting them earlier would hide the changes.
    if (!isInitialCheck_) {
        std::vector<WifiEvent> events;
        // Going from a hotspot to Wi-Fi without internet gives hotspotHide at once, wifiConnected
        // after 0.4 s and noInternetConnection after 0.8 s.
        if (!hotspot && hotspotActive.value()) {
            events.push_back(WifiEvent::hotspotHide);
        }
        if (connectedWifi && !wifiConnected.value()) {
            events.push_back(WifiEvent::wifiConnected);
        }
        if (hotspot && !hotspotActive.value()) {
            events.push_back(WifiEvent::hotspotActive);
        }
        if (!internet && isInternetAvailable.value()) {
            events.push_back(WifiEvent::noInternetConnection);
        }
        // A new report also drops the waiting announcements of the one before, even when it has
        // none of its own.
        cancelPendingEvents();
        if (!events.empty()) {
            wifiEvent.set(events.front());
            for (std::size_t index = 1; index < events.size(); ++index) {
                pendingEventWorkItems_.push_back(scheduler_.schedule(double(index) * announcementSpacing,
                    [guard = QPointer(this), generation = monitoringGeneration_, event = events[index]] {
                        WifiViewModel* model = guard.data();
                        // The enabled flag alone is not enough: after a stop and a quick restart
                        // it is true again, but the generation has moved on.
                        if (model && model->isMonitoringEnabled_ && model->monitoringGeneration_ == generation) {
                            model->wifiEvent.set(event);
                        }
                    }));
            }
        }
    } else if (hotspot) {
        wifiEvent.set(WifiEvent::hotspotActive);
    }
    wifiConnected.set(connectedWifi);
    hotspotActive.set(hotspot);
    isInternetAvailable.set(internet);
    if (!hotspot) {
        hotspotBatteryLevel.set(std::nullopt);
    } else {
        // The monitor's level comes first; the battery monitor's own value is the fallback when
        // that is empty.
        const std::optional<int> level = monitor_.currentHotspotBatteryLevel();
        hotspotBatteryLevel.set(level ? level : hotspotBatteryMonitor_.currentBatteryLevel.value());
    }
    isInitialCheck_ = false;
}

void WifiViewModel::receiveBatteryLevel(int level)
{
    // Without this check, a level arriving after the hotspot ended would refill the value that
    // receiveStatus cleared.
    if (isMonitoringEnabled_ && hotspotActive.value()) {
        hotspotBatteryLevel.set(level);
    }
}

std::vector<double> WifiViewModel::levels(double target)
{
    // Keeps the level within 0.08 to 1.0. A NaN fails the comparison and becomes 0.08.
    const double clamped = std::min(target > 0.08 ? target : 0.08, 1.0);
    std::vector<double> steps;
    for (const double step : {0.18, 0.44, 0.72}) {
        // Strictly greater, so the level is not listed twice: 0.5 gives 0.18, 0.44, 0.5, while
        // 0.44 gives 0.18, 0.44. A target of 0 gives just 0.08, so the list is never empty.
        if (clamped > step) {
            steps.push_back(step);
        }
    }
    steps.push_back(clamped);
    return steps;
}

QVariantList WifiViewModel::signalSteps(double target) const
{
    QVariantList steps;
    for (const double step : levels(target)) {
        steps.append(step);
    }
    return steps;
}

} // namespace larkspire
