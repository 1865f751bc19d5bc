#pragma once

// The connectivity monitor's VPN flag as published state: whether a VPN is
// up, its name, since when and which application provides it, with the name
// and application of the last VPN kept after it goes down, and one
// `vpnEvent` per change of the flag after the first report of a monitoring
// period. On a connection it looks up the system's connected service for its
// start time and application; a lookup of an earlier connection or
// monitoring period changes nothing. Main thread only.

#include "VpnEvent.h"

#include "Core/FeatureServices/ReconcilingMonitor.h"
#include "Foundation/Published.h"
#include "Foundation/Scheduler.h"

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace larkspire {

class InstalledApplications;
class VpnServices;
class WifiMonitoring;
struct WifiStatus;

class VpnViewModel final : public QObject, public ReconcilingMonitor {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one VPN view model is handed to the notch views")
    Q_PROPERTY(bool vpnConnected READ isConnected NOTIFY stateChanged)
    Q_PROPERTY(QString vpnName READ currentName NOTIFY stateChanged)
    Q_PROPERTY(QString lastVpnName READ lastName NOTIFY stateChanged)
    // Milliseconds since the epoch; 0 while unknown.
    Q_PROPERTY(double vpnConnectedAt READ connectedAtMilliseconds NOTIFY stateChanged)
    // The theme icon of the application that provides the VPN (or the last
    // one); empty when none is known or installed.
    Q_PROPERTY(QString vpnIconName READ iconName NOTIFY stateChanged)
    Q_PROPERTY(QString lastVpnIconName READ lastIconName NOTIFY stateChanged)
public:
    using MonitorStateUpdate = std::function<void(bool)>;

    VpnViewModel(WifiMonitoring& monitor, VpnServices& services, const InstalledApplications& applications,
        Scheduler& scheduler, MonitorStateUpdate updateMonitorState = {}, QObject* parent = nullptr);
    ~VpnViewModel() override;

    Published<bool> vpnConnected {false, [this] { Q_EMIT stateChanged(); }};
    Published<QString> vpnName {QString(), [this] { Q_EMIT stateChanged(); }};
    Published<std::optional<QDateTime>> vpnConnectedAt {std::nullopt, [this] { Q_EMIT stateChanged(); }};
    Published<std::optional<QString>> vpnBundleID {std::nullopt, [this] { Q_EMIT stateChanged(); }};
    Published<std::optional<VpnEvent>> vpnEvent {std::nullopt};
    Published<QString> lastVpnName {QString(), [this] { Q_EMIT stateChanged(); }};
    Published<std::optional<QString>> lastVpnBundleID {std::nullopt, [this] { Q_EMIT stateChanged(); }};

    void reconcileMonitoringState() override;
    void withdrawMonitoring() override;
    void setMonitoringRequested(bool requested) { isMonitoringRequested_ = requested; }
    bool isMonitoringEnabled() const { return isMonitoringEnabled_; }

    bool isConnected() const { return vpnConnected.value(); }
    QString currentName() const { return vpnName.value(); }
    QString lastName() const { return lastVpnName.value(); }
    double connectedAtMilliseconds() const;
    QString iconName() const;
    QString lastIconName() const;
    // Milliseconds of the wall clock, for the views' elapsed time.
    Q_INVOKABLE double nowMilliseconds() const;
    // The elapsed time since the connection began, "%02d:%02d".
    Q_INVOKABLE QString elapsedText() const;

Q_SIGNALS:
    void stateChanged();

private:
    void receiveStatus(const WifiStatus& status);
    void resolveConnectedVPNMetadata(quint64 generation);
    void cancelLookup() { ++lookup_; }

    WifiMonitoring& monitor_;
    VpnServices& services_;
    const InstalledApplications& applications_;
    Scheduler& scheduler_;
    MonitorStateUpdate updateMonitorState_;
    bool isMonitoringRequested_ = true;
    bool isMonitoringEnabled_ = false;
    quint64 monitoringGeneration_ = 0;
    quint64 lookup_ = 0;
    bool isInitialCheck_ = true;
};

} // namespace larkspire
