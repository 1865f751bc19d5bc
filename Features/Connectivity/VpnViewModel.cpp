/*
 * Turns the connectivity monitor's reports into published VPN state and connect or disconnect
 * events. Reports arrive at receiveStatus through the handler registered in the constructor and
 * count only while reconcileMonitoringState has monitoring enabled. A report that raises the flag
 * also starts a service lookup, whose answer fills in the start time and bundle ID. Two counters,
 * one for monitoring periods and one for lookups, let a late answer be told apart and dropped.
 */
#include "VpnViewModel.h"

#include "ConnectivityDuration.h"
#include "WifiMonitoring.h"

#include "Platform/InstalledApplications.h"
#include "Platform/VpnServices.h"

#include <QPointer>

namespace larkspire {

namespace {

QString vpnApplicationIcon(const InstalledApplications& applications, const std::optional<QString>& bundleID)
{
    if (!bundleID) {
        return {};
    }
    const std::optional<InstalledApplication> application = applications.find(*bundleID);
    return application ? application->iconName : QString();
}

} // namespace

VpnViewModel::VpnViewModel(WifiMonitoring& monitor, VpnServices& services, const InstalledApplications& applications,
    Scheduler& scheduler, MonitorStateUpdate updateMonitorState, QObject* parent)
    : QObject(parent),
      monitor_(monitor),
      services_(services),
      applications_(applications),
      scheduler_(scheduler),
      updateMonitorState_(updateMonitorState ? std::move(updateMonitorState) : directMonitorStateUpdate(monitor))
{
    // Handlers are never removed from the monitor, so this one must survive the view model. A
    // status handed over during registration is ignored, as monitoring is still disabled here.
    monitor_.addStatusChangeHandler([guard = QPointer(this)](const WifiStatus& status) {
        if (guard) {
            guard->receiveStatus(status);
        }
    });
}

VpnViewModel::~VpnViewModel() = default;

void VpnViewModel::reconcileMonitoringState()
{
    if (isMonitoringRequested_ == isMonitoringEnabled_) {
        return;
    }
    // The counter and the flag change before the monitor is started: a report delivered during the
    // start would be dropped if the flag were still false.
    ++monitoringGeneration_;
    isMonitoringEnabled_ = isMonitoringRequested_;
    if (isMonitoringEnabled_) {
        updateMonitorState_(true);
        return;
    }
    cancelLookup();
    updateMonitorState_(false);
    // Makes the first report of the next period set state without an event. The published values
    // themselves stay as they were.
    isInitialCheck_ = true;
}

void VpnViewModel::withdrawMonitoring()
{
    isMonitoringRequested_ = false;
    reconcileMonitoringState();
}

void VpnViewModel::receiveStatus(const WifiStatus& status)
{
    if (!isMonitoringEnabled_) {
        return;
    }
    // Tells a new connection from a repeated report, which is why vpnConnected is set only at the
    // end.
    const bool wasConnected = vpnConnected.value();
    if (status.vpn) {
        const QString name = monitor_.currentVPNName().value_or(QString());
        vpnName.set(name);
        lastVpnName.set(name);
        if (!wasConnected) {
            // Provisional: the lookup replaces it when the service has a start time of its own,
            // otherwise it stays.
            vpnConnectedAt.set(scheduler_.wallNow());
            resolveConnectedVPNMetadata(monitoringGeneration_);
            if (!isInitialCheck_) {
                vpnEvent.set(VpnEvent::vpnConnected);
            }
        }
    } else {
        // An answer arriving after the disconnect would otherwise bring back a start time and a
        // bundle ID.
        cancelLookup();
        vpnName.set(QString());
        vpnConnectedAt.set(std::nullopt);
        vpnBundleID.set(std::nullopt);
        if (!isInitialCheck_ && wasConnected) {
            vpnEvent.set(VpnEvent::vpnDisconnected);
        }
    }
    vpnConnected.set(status.vpn);
    isInitialCheck_ = false;
}

void VpnViewModel::resolveConnectedVPNMetadata(quint64 generation)
{
    // If this is lookup 1 and the VPN drops, cancelLookup raises the counter to 2, and the answer
    // carrying 1 is discarded.
    const quint64 lookup = ++lookup_;
    services_.fetchVPNs(this, [this, generation, lookup](const QList<VPNConfiguration>& services) {
        if (lookup != lookup_ || generation != monitoringGeneration_ || !isMonitoringEnabled_) {
            return;
        }
        std::optional<QDateTime> connectedAt;
        std::optional<QString> bundleID;
        for (const VPNConfiguration& service : services) {
            if (service.isConnected) {
                connectedAt = services_.connectedAt(service.id);
                bundleID = service.bundleID;
                break;
            }
        }
        if (connectedAt) {
            vpnConnectedAt.set(connectedAt);
        }
        // Set even when empty, unlike the start time: without a connected service in the list, the
        // last bundle ID is cleared too.
        vpnBundleID.set(bundleID);
        lastVpnBundleID.set(bundleID);
    });
}

double VpnViewModel::connectedAtMilliseconds() const
{
    const std::optional<QDateTime>& at = vpnConnectedAt.value();
    return at ? double(at->toMSecsSinceEpoch()) : 0;
}

QString VpnViewModel::iconName() const
{
    return vpnApplicationIcon(applications_, vpnBundleID.value());
}

QString VpnViewModel::lastIconName() const
{
    return vpnApplicationIcon(applications_, vpnBundleID.value() ? vpnBundleID.value() : lastVpnBundleID.value());
}

double VpnViewModel::nowMilliseconds() const
{
    return double(scheduler_.wallNow().toMSecsSinceEpoch());
}

QString VpnViewModel::elapsedText() const
{
    const std::optional<QDateTime>& at = vpnConnectedAt.value();
    if (!at) {
        return formattedDuration(0);
    }
    return formattedDuration(double(at->msecsTo(scheduler_.wallNow())) / 1000.0);
}

} // namespace larkspire
