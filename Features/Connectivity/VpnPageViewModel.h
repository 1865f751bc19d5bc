#pragma once

// The VPN services for the VPN home page and the VPN settings page (each
// has its own): while a page is on screen the list is refreshed at once and
// every 3 seconds, with the start time of the selected service when it is
// connected, else of the first connected one. A service is started or
// stopped on request, and a refresh follows. Refreshes are numbered: a
// result older than the last one applied is dropped. Main thread only.

#include "Foundation/Scheduler.h"
#include "Platform/VpnServices.h"

#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace larkspire {

class ConnectivitySettingsStore;
class InstalledApplications;

class VpnPageViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("each VPN page is handed its model")
    // One map per service: id, name, isConnected, type, iconName (empty: none installed).
    Q_PROPERTY(QVariantList vpns READ vpnList NOTIFY refreshed)
    // Milliseconds since the epoch; 0 when none is known.
    Q_PROPERTY(double connectedAt READ connectedAtMilliseconds NOTIFY refreshed)
public:
    static constexpr double refreshInterval = 3.0;

    VpnPageViewModel(VpnServices& services, ConnectivitySettingsStore& settings,
        const InstalledApplications& applications, Scheduler& scheduler, QObject* parent = nullptr);

    const QList<VPNConfiguration>& vpns() const { return vpns_; }
    const std::optional<QDateTime>& connectedAt() const { return connectedAt_; }
    bool isPolling() const { return refreshTimer_.isPending(); }

    // Refreshes at once, then every 3 seconds; a running poll is replaced.
    Q_INVOKABLE void startMonitoring();
    Q_INVOKABLE void stopMonitoring();
    Q_INVOKABLE void refresh();
    // Stops the service when it is connected, starts it otherwise.
    void toggleVPN(const VPNConfiguration& configuration);
    Q_INVOKABLE void toggleVPN(const QString& id);
    // Opens the settings window at its VPN section (the home page's button).
    Q_INVOKABLE void openSettings() const
    {
        if (openSettings_) {
            openSettings_();
        }
    }
    void setOpenSettings(std::function<void()> open) { openSettings_ = std::move(open); }
    // The elapsed time since `connectedAt`, "%02d:%02d"; "00:00" without one.
    Q_INVOKABLE QString elapsedText() const;

    QVariantList vpnList() const;
    double connectedAtMilliseconds() const;

Q_SIGNALS:
    void refreshed();

private:
    void scheduleTick();
    void apply(quint64 number, const QList<VPNConfiguration>& services);

    VpnServices& services_;
    ConnectivitySettingsStore& settings_;
    const InstalledApplications& applications_;
    Scheduler& scheduler_;
    QList<VPNConfiguration> vpns_;
    std::optional<QDateTime> connectedAt_;
    std::function<void()> openSettings_;
    DelayedTask refreshTimer_;
    quint64 refreshesStarted_ = 0;
    quint64 lastRefreshApplied_ = 0;
};

} // namespace larkspire
