/*
 * Polls the VPN services and keeps their last list together with the time the shown connection
 * began. refresh() numbers each request, and apply() takes the answer unless a newer one is
 * already in, then emits refreshed. While monitoring runs, each tick refreshes and sets the next
 * one. Switching a VPN on or off hands the service a refresh as its callback. The texts and lists
 * for the page are computed from the last applied state when they are asked for.
 */
#include "VpnPageViewModel.h"

#include "ConnectivityDuration.h"

#include "Core/Settings/ConnectivitySettingsStore.h"
#include "Platform/InstalledApplications.h"

#include <QPointer>
#include <QVariantMap>

namespace larkspire {

VpnPageViewModel::VpnPageViewModel(VpnServices& services, ConnectivitySettingsStore& settings,
    const InstalledApplications& applications, Scheduler& scheduler, QObject* parent)
    : QObject(parent), services_(services), settings_(settings), applications_(applications), scheduler_(scheduler)
{
}

void VpnPageViewModel::startMonitoring()
{
    // Asks at once, so the page does not wait a whole interval for its first list.
    refresh();
    scheduleTick();
}

void VpnPageViewModel::stopMonitoring()
{
    // Only the timer is cancelled. apply() does not ask whether monitoring is on, so an answer
    // still on its way is taken.
    refreshTimer_.cancel();
}

void VpnPageViewModel::scheduleTick()
{
    // Each call covers one tick, which sets the next after its refresh has been requested. The
    // guard ends the chain once the model is gone.
    refreshTimer_ = scheduler_.schedule(refreshInterval, [guard = QPointer(this)] {
        if (guard) {
            guard->refresh();
            guard->scheduleTick();
        }
    });
}

void VpnPageViewModel::refresh()
{
    const quint64 number = ++refreshesStarted_;
    services_.fetchVPNs(this, [this, number](const QList<VPNConfiguration>& services) { apply(number, services); });
}

void VpnPageViewModel::apply(quint64 number, const QList<VPNConfiguration>& services)
{
    // Answers may come out of order: if the answer to request 3 was applied, a late one to request
    // 2 is dropped, while 2 followed by 3 applies both.
    if (number < lastRefreshApplied_) {
        return;
    }
    lastRefreshApplied_ = number;
    const QString selected = settings_.selectedVPNID.value();
    const VPNConfiguration* timed = nullptr;
    for (const VPNConfiguration& service : services) {
        if (service.id == selected) {
            timed = &service;
            break;
        }
    }
    // The selected VPN gives the time only while it is connected. Otherwise the first connected
    // one in list order does, and with none connected there is no time.
    if (!timed || !timed->isConnected) {
        timed = nullptr;
        for (const VPNConfiguration& service : services) {
            if (service.isConnected) {
                timed = &service;
                break;
            }
        }
    }
    connectedAt_ = timed ? services_.connectedAt(timed->id) : std::nullopt;
    vpns_ = services;
    // Emitted last, so listeners that read the list and the time find both from the same answer.
    Q_EMIT refreshed();
}

void VpnPageViewModel::toggleVPN(const VPNConfiguration& configuration)
{
    auto refreshAfter = [guard = QPointer(this)] {
        if (guard) {
            guard->refresh();
        }
    };
    // The direction comes from the record passed in, which is as old as the refresh that produced
    // it.
    if (configuration.isConnected) {
        services_.stop(configuration.id, this, refreshAfter);
    } else {
        services_.start(configuration.id, this, refreshAfter);
    }
}

void VpnPageViewModel::toggleVPN(const QString& id)
{
    for (const VPNConfiguration& service : std::as_const(vpns_)) {
        if (service.id == id) {
            toggleVPN(service);
            // Leaves the loop at once, since a refresh may replace the list being walked. An id
            // that is not in the list does nothing.
            return;
        }
    }
}

QString VpnPageViewModel::elapsedText() const
{
    // Milliseconds become seconds with their fraction, so 90500 gives 90.5. Without a connection
    // time the text is that of 0.
    return formattedDuration(connectedAt_ ? double(connectedAt_->msecsTo(scheduler_.wallNow())) / 1000.0 : 0);
}

QVariantList VpnPageViewModel::vpnList() const
{
    QVariantList list;
    for (const VPNConfiguration& service : vpns_) {
        // A service without a bundle identifier, or whose application is not found, stays in the
        // list with an empty icon name.
        const std::optional<InstalledApplication> application
            = service.bundleID ? applications_.find(*service.bundleID) : std::nullopt;
        list.append(QVariantMap {
            {QStringLiteral("id"), service.id},
            {QStringLiteral("name"), service.name},
            {QStringLiteral("isConnected"), service.isConnected},
            {QStringLiteral("type"), service.type},
            {QStringLiteral("iconName"), application ? application->iconName : QString()},
        });
    }
    return list;
}

double VpnPageViewModel::connectedAtMilliseconds() const
{
    // Here 0 stands for no known connection time, so readers must not take it for a date.
    return connectedAt_ ? double(connectedAt_->toMSecsSinceEpoch()) : 0;
}

} // namespace larkspire
