// The connectivity and weather hot paths: a NetworkManager property change
// on the bus through the monitor's read and evaluation to its status
// handlers (python3-dbusmock's template on a private bus), the VPN list
// parser over 10,000 lines, and decoding and validating a 32 KiB weather answer.

#include "Features/Connectivity/HotspotBatteryMonitor.h"
#include "Features/Connectivity/VPNStatusFetcher.h"
#include "Features/Connectivity/WifiMonitor.h"
#include "Features/Weather/WeatherSnapshot.h"
#include "Foundation/EventLoopScheduler.h"
#include "Platform/Linux/NetworkManagerConnectivitySource.h"
#include "Support/DBusMock.h"
#include "Support/PrivateSessionBus.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDateTime>
#include <QElapsedTimer>
#include <QUuid>

#include <benchmark/benchmark.h>

using namespace larkspire;

namespace {

// Each pass follows one update around the loop: `sender` asks the mock to change Metered, the mock
// announces the change on the private bus, `source` hears it on its own connection, and `monitor`
// reaches the handler that raises `delivered`. The pass ends once that count moves.
void networkManagerSignalToHandlers(benchmark::State& state)
{
    testing::PrivateSessionBus bus;
    testing::DBusMock networkManager(bus.address(),
        testing::DBusMock::Template {
            QStringLiteral("networkmanager"), QStringLiteral("org.freedesktop.NetworkManager")});
    if (!networkManager.isRunning()) {
        state.SkipWithError("python3-dbusmock's networkmanager template did not start");
        return;
    }
    const QString manager = QStringLiteral("/org/freedesktop/NetworkManager");
    // Added before the monitor starts, with the same 4 that `metered` starts from below, so the
    // first pass, which sends 1, is a real change.
    networkManager.call(manager, QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("AddProperty"),
        {QStringLiteral("org.freedesktop.NetworkManager"), QStringLiteral("Metered"),
            QVariant::fromValue(QDBusVariant(uint(4)))});
    // connectToBus hands back the existing connection when a name is reused; the random names keep
    // the updating side and the listening side on separate ones.
    QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), QUuid::createUuid().toString());
    QDBusConnection sender = QDBusConnection::connectToBus(bus.address(), QUuid::createUuid().toString());
    NetworkManagerConnectivitySource source(connection);
    EventLoopScheduler scheduler;
    HotspotBatteryMonitor hotspot(nullptr);
    WifiMonitor monitor(source, scheduler, hotspot);
    int delivered = 0;
    monitor.addStatusChangeHandler([&delivered](const WifiStatus&) { ++delivered; });
    monitor.startMonitoring();
    // The first status after the start is taken here, for at most ten seconds, so that it isn't
    // counted as the answer to the first update.
    QElapsedTimer wait;
    wait.start();
    while (delivered == 0 && wait.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    uint metered = 4;
    for (auto _ : state) {
        // Alternates 1, 4, 1 and so on: repeating a value would leave the monitor no change to
        // report.
        metered = metered == 4 ? 1 : 4;
        QDBusMessage update = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.NetworkManager"), manager,
            QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("UpdateProperties"));
        update << QStringLiteral("org.freedesktop.NetworkManager")
               << QVariantMap {{QStringLiteral("Metered"), metered}};
        // Read before the update is sent, so a delivery can't be missed; the clock starts after
        // the message is built, which leaves that work out of the time.
        const int before = delivered;
        QElapsedTimer clock;
        clock.start();
        // Not a blocking call, which would add the wait for the mock's reply to the measured time.
        sender.asyncCall(update);
        while (delivered == before && clock.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        // Google Benchmark takes seconds here: 2,500,000 ns becomes 0.0025, shown as 2.5 ms.
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    // Qt keeps a named connection until it is disconnected by name, and this function runs again
    // for each repetition.
    monitor.stopMonitoring();
    QDBusConnection::disconnectFromBus(connection.name());
    QDBusConnection::disconnectFromBus(sender.name());
}
BENCHMARK(networkManagerSignalToHandlers)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(5)
    ->ComputeStatistics("median",
        [](const std::vector<double>& values) {
            // One value per repetition, sorted in a copy because the input is const: with five,
            // index 5 / 2 = 2 is the third smallest.
            std::vector<double> sorted = values;
            std::sort(sorted.begin(), sorted.end());
            return sorted[sorted.size() / 2];
        })
    ->ReportAggregatesOnly();

void parseVPNListOf10000Lines(benchmark::State& state)
{
    QString text = QStringLiteral("Available network connection services in the current set (*=enabled):\n");
    for (int line = 0; line < 10000; ++line) {
        text += QStringLiteral("* (Disconnected)   %1-3B7D-4E21-9C55-0A1B2C3D4E5F VPN (com.example.tunnel) "
                               "\"Tunnel %2\"   [VPN/com.example.tunnel]\n")
                    .arg(line, 8, 16, QLatin1Char('0'))
                    .arg(line);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(VPNStatusFetcher::parseVPNList(text));
    }
}
BENCHMARK(parseVPNListOf10000Lines)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void decodeAndValidateAWeatherAnswer(benchmark::State& state)
{
    // Taken once and used for both the stamps and isValid, so the answer doesn't age however long
    // the loop runs. Format 'f' with no decimals writes whole seconds; the default would shorten
    // them to an exponent form.
    const double now = double(QDateTime::currentSecsSinceEpoch());
    QByteArray body = QStringLiteral(
        R"({"city":"Lisbon","country":"Portugal","temperatureC":21.5,"feelsLikeC":20.4,"humidity":64.9,)"
        R"("windKph":12.99,"condition":"Partly cloudy","observedAt":%1,"fetchedAt":%2,"expiresAt":%3,"days":[)"
        R"({"date":"2025-03-03","minimumC":12,"maximumC":22.5,"condition":"Light rain shower"},)"
        R"({"date":"2025-03-04","minimumC":11,"maximumC":20,"condition":"Sunny"},)"
        R"({"date":"2025-03-05","minimumC":10,"maximumC":19,"condition":"Overcast"}],"padding":")")
                          .arg(now - 60, 0, 'f', 0)
                          .arg(now - 30, 0, 'f', 0)
                          .arg(now + 1800, 0, 'f', 0)
                          .toUtf8();
    // Fills the string left open by "padding" and closes it and the object. The 2 is for those
    // closing characters: a 500-byte body gets 32,266 fill bytes, 32,768 in all.
    body += QByteArray(32768 - body.size() - 2, 'x') + "\"}";
    for (auto _ : state) {
        const std::optional<WeatherSnapshot> snapshot = WeatherSnapshot::decode(body);
        // A rejected answer ends the run with an error, so a quick refusal is never reported as a
        // decoding time.
        if (!snapshot || !snapshot->isValid(now)) {
            state.SkipWithError("the answer did not decode as valid");
            return;
        }
    }
    state.SetBytesProcessed(qint64(state.iterations()) * body.size());
}
BENCHMARK(decodeAndValidateAWeatherAnswer)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

} // namespace
