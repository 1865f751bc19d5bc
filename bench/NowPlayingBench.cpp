// The now-playing roads, timed: an adapter line to the snapshot its owner
// receives (without artwork, and with 10 MiB of Base64 artwork), with the
// main thread's share of that time, a command to
// a real player (mpv with its MPRIS plugin, on a bus of the benchmark's own)
// until playerctl reads the player's new state back, and the lyrics: parsing
// 5,000 LRC lines and finding the line sung at a position.

#include "Features/NowPlaying/LyricsTextParser.h"
#include "Features/NowPlaying/MediaRemoteCommandDispatcher.h"
#include "Features/NowPlaying/MediaRemoteNowPlayingService.h"
#include "Features/NowPlaying/TrackLyrics.h"
#include "Foundation/EventLoopScheduler.h"
#include "Platform/InactiveMediaKeyPresser.h"
#include "Support/MprisTestPlayer.h"
#include "Support/PrivateSessionBus.h"

#include "Percentiles.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <vector>

namespace larkspire {
namespace {

using bench::reportPercentiles;
using Clock = std::chrono::steady_clock;

// A monitoring service whose adapter is not there, fed its lines by hand.
struct FedService {
    FedService()
    {
        service.setOnSnapshotChange([this](const std::optional<NowPlayingSnapshot>&) {
            ++received;
            if (delivered) {
                delivered();
            }
        });
        service.startMonitoring();
    }
    EventLoopScheduler scheduler;
    InactiveMediaKeyPresser keys;
    MediaRemoteNowPlayingService service {scheduler, [] { return std::nullopt; },
        std::make_unique<MediaRemoteCommandDispatcher>(scheduler, [] { return std::nullopt; }, keys)};
    int received = 0;
    std::function<void()> delivered;
};

// The processor time the main thread has used, in microseconds.
double mainThreadMicroseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// Reports the wall time from the line to its snapshot (median_us, p99_us) and
// how much of it the main thread was busy (main_busy_median_us): the waiting
// is done in an idle event loop, so only the main thread's own work counts.
void measureLines(benchmark::State& state, const QByteArray& extra)
{
    FedService fed;
    std::vector<double> samples;
    std::vector<double> busy;
    int index = 0;
    for (auto _ : state) {
        const QByteArray line = R"({"type":"data","payload":{"title":"Track )" + QByteArray::number(index++)
            + R"(","artist":"Band","album":"Album","playing":true,"durationMicros":200000000,"elapsedTimeMicros":1000000)"
            + extra + "}}\n";
        const int before = fed.received;
        QEventLoop wait;
        fed.delivered = [&] { wait.quit(); };
        const auto start = Clock::now();
        const double busyAtStart = mainThreadMicroseconds();
        fed.service.consumeOutput(line);
        if (fed.received == before) {
            wait.exec();
        }
        busy.push_back(mainThreadMicroseconds() - busyAtStart);
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    reportPercentiles(state, samples);
    std::sort(busy.begin(), busy.end());
    state.counters["main_busy_median_us"] = busy[busy.size() / 2];
}

void BM_AdapterLineToSnapshot(benchmark::State& state)
{
    measureLines(state, {});
}
BENCHMARK(BM_AdapterLineToSnapshot)->Unit(benchmark::kMicrosecond);

void BM_AdapterLineWithTenMiBArtworkToSnapshot(benchmark::State& state)
{
    const QByteArray artwork = QByteArray(10 * 1024 * 1024 * 3 / 4, 'x').toBase64();
    measureLines(state, R"(,"artworkData":")" + artwork + '"');
}
BENCHMARK(BM_AdapterLineWithTenMiBArtworkToSnapshot)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CommandToPlayer(benchmark::State& state)
{
    testing::PrivateSessionBus bus;
    const QByteArray previous = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    {
        testing::MprisTestPlayer player(
            bus.address(), {{QStringLiteral("Tone"), QStringLiteral("A"), QStringLiteral("B")}});
        if (!player.waitUntilOnBus()) {
            state.SkipWithError("mpv did not come up");
            return;
        }
        EventLoopScheduler scheduler;
        InactiveMediaKeyPresser keys;
        const auto adapter = MediaRemoteAdapterResources::resolve();
        MediaRemoteCommandDispatcher dispatcher(scheduler, [adapter] { return adapter; }, keys);
        bool done = false;
        bool succeeded = false;
        QObject::connect(&dispatcher, &MediaRemoteCommandDispatcher::finished, [&](const NowPlayingCommand&, bool ok) {
            done = true;
            succeeded = ok;
        });
        std::vector<double> samples;
        int index = 0;
        for (auto _ : state) {
            done = false;
            const bool pausing = index++ % 2 == 0;
            const auto start = Clock::now();
            dispatcher.send(
                NowPlayingCommand::of(pausing ? NowPlayingCommand::Kind::pause : NowPlayingCommand::Kind::play),
                QStringLiteral("org.mpris.MediaPlayer2.mpv"));
            while (!done) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            }
            const QString status = player.playerctl({QStringLiteral("status")});
            samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            if (!succeeded || status != (pausing ? u"Paused" : u"Playing")) {
                state.SkipWithError("the command did not reach the player");
                break;
            }
        }
        reportPercentiles(state, samples);
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", previous);
}
BENCHMARK(BM_CommandToPlayer)->Unit(benchmark::kMillisecond)->Iterations(30);

QString lrcText(int lines)
{
    QString text;
    for (int i = 0; i < lines; ++i) {
        text += QStringLiteral("[%1:%2.%3]Line number %4 of the song\n")
                    .arg(i / 60 % 100, 2, 10, QChar(u'0'))
                    .arg(i % 60, 2, 10, QChar(u'0'))
                    .arg(i % 100, 2, 10, QChar(u'0'))
                    .arg(i);
    }
    return text;
}

void BM_ParseFiveThousandLrcLines(benchmark::State& state)
{
    const QString text = lrcText(5000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LyricsTextParser::parseSyncedLyrics(text));
    }
}
BENCHMARK(BM_ParseFiveThousandLrcLines)->Unit(benchmark::kMillisecond);

void BM_ActiveLineLookup(benchmark::State& state)
{
    const TrackLyrics lyrics {QStringLiteral("k"), LyricsTextParser::parseSyncedLyrics(lrcText(5000)), true};
    double position = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lyrics.activeLineIndex(position));
        position = position > 5000 ? 0 : position + 1.7;
    }
}
BENCHMARK(BM_ActiveLineLookup)->Unit(benchmark::kNanosecond);

} // namespace
} // namespace larkspire
