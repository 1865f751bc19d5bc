/*
 * Stands in for system services so that a test decides what they report and when. The monitor
 * returns plain fields and passes status and battery values to the handlers registered with it.
 * VPN fetches are queued until the test answers them, in any order, while start and stop commands
 * are logged and completed at once. The fixed application list and the small factory supply
 * ready-made values.
 */
#pragma once

// Doubles of the connectivity monitor and the VPN services, driven by the tests.

#include "Features/Connectivity/WifiMonitoring.h"
#include "Platform/InstalledApplications.h"
#include "Platform/VpnServices.h"

#include <QHash>
#include <QPointer>

#include <vector>

namespace larkspire::testing {

class FakeWifiMonitor final : public WifiMonitoring {
public:
    std::optional<QString> currentWiFiName() const override { return name; }
    std::optional<QString> currentVPNName() const override { return vpnName; }
    bool isInternetAvailable() const override { return internet; }
    double currentWiFiSignalLevel() const override { return level; }
    std::optional<int> currentHotspotBatteryLevel() const override { return batteryLevel; }
    void startMonitoring() override { ++starts; }
    void stopMonitoring() override { ++stops; }
    // Handlers add up and are called in the order added; none replaces another.
    void addStatusChangeHandler(StatusHandler handler) override { handlers.push_back(std::move(handler)); }
    void addHotspotBatteryChangeHandler(BatteryHandler handler) override
    {
        batteryHandlers.push_back(std::move(handler));
    }

    // Delivers a status with the internet as `isInternet`.
    void report(WifiStatus status, bool isInternet = true)
    {
        // Set before the handlers run, because a handler may ask for the internet state while it
        // deals with the status.
        internet = isInternet;
        for (const StatusHandler& handler : handlers) {
            handler(status);
        }
    }
    void reportBattery(int value)
    {
        // The value only goes to the handlers; what currentHotspotBatteryLevel returns is the
        // separate field, which a test sets itself.
        for (const BatteryHandler& handler : batteryHandlers) {
            handler(value);
        }
    }

    std::optional<QString> name;
    std::optional<QString> vpnName;
    bool internet = true;
    double level = 1;
    std::optional<int> batteryLevel;
    int starts = 0;
    int stops = 0;
    std::vector<StatusHandler> handlers;
    std::vector<BatteryHandler> batteryHandlers;
};

// VPN services whose answers the test releases one by one.
class FakeVpnServices final : public VpnServices {
public:
    // The guarded pointer turns null when the context object is destroyed, and the answer is then
    // dropped.
    struct Pending {
        QPointer<QObject> context;
        std::function<void(QList<VPNConfiguration>)> done;
    };

    void fetchVPNs(QObject* context, std::function<void(QList<VPNConfiguration>)> done) override
    {
        // Nothing is called back here, so a test can answer a later fetch before an earlier one.
        pending.push_back({context, std::move(done)});
    }
    std::optional<QDateTime> connectedAt(const QString& id) const override
    {
        const auto found = startTimes.constFind(id);
        return found == startTimes.constEnd() ? std::nullopt : std::optional(*found);
    }
    void start(const QString& id, QObject*, std::function<void()> done) override
    {
        // The command is logged and completed before this returns. The configurations do not
        // change; a test shows the new state through its next answer.
        commands.append(QStringLiteral("start ") + id);
        done();
    }
    void stop(const QString& id, QObject*, std::function<void()> done) override
    {
        commands.append(QStringLiteral("stop ") + id);
        done();
    }
    // Answers the fetch at `index` (in the order asked) with `services`.
    void answer(std::size_t index, const QList<VPNConfiguration>& services)
    {
        // Answered entries stay in the list, so indexes do not shift; an index that was never
        // asked for throws.
        Pending& fetch = pending.at(index);
        if (fetch.context && fetch.done) {
            // The callback is moved out before it runs, so a second answer to the same fetch does
            // nothing. It also lives outside the list, which may grow if the callback fetches
            // again.
            std::exchange(fetch.done, nullptr)(services);
        }
    }
    void answerAll(const QList<VPNConfiguration>& services)
    {
        // The size is read on every round, so a fetch made by a callback is answered in the same
        // pass.
        for (std::size_t index = 0; index < pending.size(); ++index) {
            answer(index, services);
        }
    }

    std::vector<Pending> pending;
    QHash<QString, QDateTime> startTimes;
    QStringList commands;
};

class FixedInstalledApplications final : public InstalledApplications {
public:
    std::optional<InstalledApplication> find(const QString& id) const override
    {
        const auto found = icons.constFind(id);
        if (found == icons.constEnd()) {
            return std::nullopt;
        }
        // The id fills both of the first two fields, and only the icon comes from the table.
        return InstalledApplication {id, id, *found};
    }
    QHash<QString, QString> icons;
};

inline VPNConfiguration vpnService(const QString& id, bool isConnected, const QString& name = QStringLiteral("Work"))
{
    return {id, name, isConnected, QStringLiteral("WireGuard"), std::nullopt};
}

} // namespace larkspire::testing
