#pragma once

// The connectivity monitor's reports as the Wi-Fi, hotspot and no-internet
// notices need them: published state, and one-shot `wifiEvent`s for what
// changed. The first report after monitoring starts only sets the state (an
// active hotspot alone is announced); later reports announce a joined Wi-Fi
// network, a hotspot taken or left and a lost internet, several at once in
// the order hotspotHide, wifiConnected, hotspotActive, noInternetConnection,
// 0.4 s apart. Announcements of an earlier monitoring period are dropped.
// Main thread only.

#include "WifiEvent.h"

#include "Core/FeatureServices/ReconcilingMonitor.h"
#include "Foundation/Published.h"
#include "Foundation/Scheduler.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

namespace larkspire {

class HotspotBatteryMonitor;
class WifiMonitoring;
struct WifiStatus;

class WifiViewModel final : public QObject, public ReconcilingMonitor {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one Wi-Fi view model is handed to the notch views")
    Q_PROPERTY(bool wifiConnected READ isWifiConnected NOTIFY stateChanged)
    Q_PROPERTY(bool hotspotActive READ isHotspotActive NOTIFY stateChanged)
    Q_PROPERTY(bool isInternetAvailable READ internetAvailable NOTIFY stateChanged)
    Q_PROPERTY(QString wifiName READ currentWifiName NOTIFY stateChanged)
    Q_PROPERTY(double wifiSignalLevel READ signalLevel NOTIFY stateChanged)
    // The level as reported, negative ones included; 0 while none is known.
    Q_PROPERTY(bool hotspotBatteryLevelKnown READ isBatteryLevelKnown NOTIFY stateChanged)
    Q_PROPERTY(int hotspotBatteryLevel READ batteryLevelOrZero NOTIFY stateChanged)
public:
    static constexpr double announcementSpacing = 0.4;

    using MonitorStateUpdate = std::function<void(bool)>;

    // Without `updateMonitorState` the monitor is started and stopped directly.
    WifiViewModel(WifiMonitoring& monitor, Scheduler& scheduler, HotspotBatteryMonitor& hotspotBatteryMonitor,
        MonitorStateUpdate updateMonitorState = {}, QObject* parent = nullptr);
    ~WifiViewModel() override;

    Published<bool> wifiConnected {false, [this] { Q_EMIT stateChanged(); }};
    Published<bool> hotspotActive {false, [this] { Q_EMIT stateChanged(); }};
    Published<bool> isInternetAvailable {true, [this] { Q_EMIT stateChanged(); }};
    Published<QString> wifiName {QString(), [this] { Q_EMIT stateChanged(); }};
    Published<double> wifiSignalLevel {1.0, [this] { Q_EMIT stateChanged(); }};
    Published<std::optional<int>> hotspotBatteryLevel {std::nullopt, [this] { Q_EMIT stateChanged(); }};
    Published<std::optional<WifiEvent>> wifiEvent {std::nullopt};

    void reconcileMonitoringState() override;
    void withdrawMonitoring() override;
    void setMonitoringRequested(bool requested) { isMonitoringRequested_ = requested; }
    bool isMonitoringEnabled() const { return isMonitoringEnabled_; }

    // The animated Wi-Fi symbol's second pass: the sweep steps below a level, then the level.
    Q_INVOKABLE QVariantList signalSteps(double target) const;
    static std::vector<double> levels(double target);

    bool isWifiConnected() const { return wifiConnected.value(); }
    bool isHotspotActive() const { return hotspotActive.value(); }
    bool internetAvailable() const { return isInternetAvailable.value(); }
    QString currentWifiName() const { return wifiName.value(); }
    double signalLevel() const { return wifiSignalLevel.value(); }
    bool isBatteryLevelKnown() const { return hotspotBatteryLevel.value().has_value(); }
    int batteryLevelOrZero() const { return hotspotBatteryLevel.value().value_or(0); }

Q_SIGNALS:
    void stateChanged();

private:
    void receiveStatus(const WifiStatus& status);
    void receiveBatteryLevel(int level);
    void cancelPendingEvents() { pendingEventWorkItems_.clear(); }

    WifiMonitoring& monitor_;
    Scheduler& scheduler_;
    HotspotBatteryMonitor& hotspotBatteryMonitor_;
    MonitorStateUpdate updateMonitorState_;
    bool isMonitoringRequested_ = true;
    bool isMonitoringEnabled_ = false;
    quint64 monitoringGeneration_ = 0;
    std::vector<DelayedTask> pendingEventWorkItems_;
    bool isInitialCheck_ = true;
};

} // namespace larkspire
