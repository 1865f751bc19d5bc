/*
 * Runs the service against small shell scripts in place of the real adapter process and checks
 * which snapshots reach its change callback. Each launch of a script adds a line to a file, so a
 * test can count the restarts. Two clocks are in play: the scripts run in real time, so their
 * effects are awaited with waitUntil, while back-off delays pass only when a test advances the
 * manual scheduler. A test therefore first waits for the process to end and its restart to be
 * pending, and then moves the clock. The last cases cover a missing adapter and the environment
 * the adapter gets.
 */
#include "Features/NowPlaying/MediaRemoteNowPlayingService.h"
#include "Features/NowPlaying/MediaRemoteCommandDispatcher.h"

#include "NowPlayingTestSupport.h"

#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveMediaKeyPresser.h"
#include "Support/LogRecorder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::waitUntil;

class MediaRemoteNowPlayingServiceTest : public ::testing::Test {
protected:
    void startWith(const QString& body)
    {
        // The line is written before the body runs, so a script that exits at once is counted too.
        // Only the first literal goes through arg(), so percent signs in the body stay as they
        // are.
        const MediaRemoteAdapterResources adapter = testing::writeFakeAdapter(folder, QStringLiteral("adapter"),
            QStringLiteral("echo run >> '%1'\n").arg(folder.file(QStringLiteral("runs"))) + body);
        service = std::make_unique<MediaRemoteNowPlayingService>(
            scheduler, [adapter] { return adapter; },
            std::make_unique<MediaRemoteCommandDispatcher>(scheduler, [adapter] { return adapter; }, keys));
        // Set before monitoring starts, so that no early report is missed.
        service->setOnSnapshotChange(
            [this](const std::optional<NowPlayingSnapshot>& snapshot) { received.push_back(snapshot); });
        service->startMonitoring();
    }

    int runs() const
    {
        // Until the first launch there is no such file; the open fails and the count is 0.
        QFile file(folder.file(QStringLiteral("runs")));
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
    }

    testing::TemporaryFolder folder;
    ManualScheduler scheduler;
    InactiveMediaKeyPresser keys;
    // Declared after the scheduler and key presser it is built with, so it is destroyed before
    // them.
    std::unique_ptr<MediaRemoteNowPlayingService> service;
    std::vector<std::optional<NowPlayingSnapshot>> received;
};

TEST_F(MediaRemoteNowPlayingServiceTest, publishesEachChangeOnceAndSkipsWhatDoesNotDecode)
{
    // Three of these lines publish: A, then C, then the line without a payload, which clears the
    // snapshot. The second A is a repeat, the "other" type is skipped, and B is dropped whole
    // because its "playing" is not a boolean. The sleep keeps the process alive, so no exit or
    // restart mixes into the count.
    startWith(QStringLiteral(R"(printf '{"payload":{"title":"A","playing":true}}\n'
printf '{"payload":{"title":"A","playing":true}}\n{"type":"other","payload":{"title":"X"}}\n'
printf '{"payload":{"title":"B","playing":"yes"}}\nnot json\n{"payload":{"title":"C"}}\n'
printf '{"type":"data"}\n'
exec sleep 30)"));
    ASSERT_TRUE(waitUntil([&] { return received.size() >= 3; }));
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0]->title, u"A");
    // The payload has no rate, only "playing": true, which becomes a rate of 1.
    EXPECT_EQ(received[0]->playbackRate, 1);
    EXPECT_EQ(received[1]->title, u"C");
    EXPECT_FALSE(received[2]);
}

// A report like the last but for the time gone by: while paused, or a moment
// later, a repeat; while playing, seconds later, a position that went back (a
// track started over), which is published.
TEST_F(MediaRemoteNowPlayingServiceTest, aPlayingReportWhosePositionWentBackIsNoRepeat)
{
    // This adapter prints nothing; the test feeds the lines itself, so each report arrives at an
    // exact time of the manual clock.
    startWith(QStringLiteral("exec sleep 30"));
    const auto report = [&](const QByteArray& payload) {
        // The order matters: hand over the bytes, wait until they are read, then let the event
        // loop deliver the result to this thread.
        service->consumeOutput("{\"payload\":" + payload + "}\n");
        service->waitUntilOutputRead();
        QCoreApplication::processEvents();
    };
    const QByteArray playing = R"({"title":"Loop","duration":3,"elapsedTime":0,"playing":true})";
    const QByteArray paused = R"({"title":"Loop","duration":3,"elapsedTime":1,"playing":false})";
    struct Step {
        double after;
        QByteArray payload;
        size_t published;
    };
    // "after" is the time since the step before, "published" the running total. At 3.3 s the track
    // has been playing for 3.3 s yet reports 0 again, so it counts as started over, and likewise
    // at 6.3 s. The pause at 7.3 s is a change; the same pause at 17.3 s is not.
    const std::vector<Step> steps {
        {0, playing, 1},
        {0, playing, 1},
        {0.3, playing, 1},
        {3, playing, 2},
        {3, playing, 3},
        {1, paused, 4},
        {10, paused, 4},
    };
    for (const Step& step : steps) {
        scheduler.advance(step.after);
        report(step.payload);
        // For a repeat this holds at once, so the exact comparison below is what catches one
        // publication too many.
        ASSERT_TRUE(waitUntil([&] { return received.size() >= step.published; }));
        EXPECT_EQ(received.size(), step.published) << "at " << scheduler.now();
    }
    // The last step published nothing, so the newest snapshot still carries the time of the first
    // paused report, 10 seconds back.
    EXPECT_DOUBLE_EQ(received.back()->refreshedAt, scheduler.now() - 10);
}

TEST_F(MediaRemoteNowPlayingServiceTest, aFailedAdapterClearsTheSnapshotAndIsStartedAgainAfterTheLongBackOff)
{
    testing::LogRecorder log("larkspire.feature.nowplaying");
    // The short sleep lets the title be published before the failing exit clears it.
    startWith(QStringLiteral(R"(printf '{"payload":{"title":"A"}}\n'
sleep 0.2
exit 3)"));
    ASSERT_TRUE(waitUntil([&] { return received.size() == 2; }));
    EXPECT_FALSE(received[1]);
    EXPECT_TRUE(log.contains(QStringLiteral("failed with status 3")));
    // Stopping one second short and then adding that second pins the delay from both sides.
    scheduler.advance(MediaRemoteNowPlayingService::failureRestartDelay - 1);
    EXPECT_EQ(runs(), 1);
    scheduler.advance(1);
    ASSERT_TRUE(waitUntil([&] { return runs() == 2; }));
}

TEST_F(MediaRemoteNowPlayingServiceTest, aKilledAdapterIsStartedAgainWithAGrowingBackOffAndKeepsTheLastSnapshot)
{
    // The script ends by a signal, not by an exit status. This is handled apart from a failure:
    // the snapshot stays and the short, growing back-off applies.
    startWith(QStringLiteral(R"(printf '{"payload":{"title":"A"}}\n'
sleep 0.2
kill -9 $$)"));
    // Ended, not just starting (a process being started has no id yet either): its restart is scheduled.
    const auto hasEnded = [&] { return service->adapterProcessId() == 0 && scheduler.pendingCount() > 0; };
    ASSERT_TRUE(waitUntil([&] { return received.size() == 1 && hasEnded(); }));
    EXPECT_EQ(MediaRemoteNowPlayingService::restartDelay(1), 1);
    scheduler.advance(1);
    ASSERT_TRUE(waitUntil([&] { return runs() == 2 && hasEnded(); }));
    // The second wait is 2 seconds: after 1.5 there are still two runs, and the remaining 0.5
    // brings the third.
    scheduler.advance(1.5);
    EXPECT_EQ(runs(), 2);
    scheduler.advance(0.5);
    ASSERT_TRUE(waitUntil([&] { return runs() == 3; }));
    // The later runs print the same title again, which is a repeat, and no ending cleared it, so
    // one publication is all there is.
    EXPECT_EQ(received.size(), 1u);
}

TEST(MediaRemoteNowPlayingServiceBackOff, doublesUpToAMinute)
{
    const std::vector<double> delays {1, 2, 4, 8, 16, 32, 60, 60};
    for (int attempt = 1; attempt <= 8; ++attempt) {
        // The seventh delay would double to 64 and is held at 60. The eighth round passes 7 again.
        EXPECT_EQ(MediaRemoteNowPlayingService::restartDelay(std::min(attempt, 7)), delays[size_t(attempt - 1)]);
    }
}

TEST_F(MediaRemoteNowPlayingServiceTest, stopSilencesAPendingRelaunchAndLateOutput)
{
    startWith(QStringLiteral("exit 0"));
    // All three are needed: the script ran, its process is gone, and a relaunch is waiting for the
    // stop to cancel.
    ASSERT_TRUE(
        waitUntil([&] { return runs() == 1 && service->adapterProcessId() == 0 && scheduler.pendingCount() > 0; }));
    service->stopMonitoring();
    scheduler.advance(120);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs(), 1);
    // Output may still arrive after the stop; it is read but must not reach the callback.
    service->consumeOutput("{\"payload\":{\"title\":\"late\"}}\n");
    service->waitUntilOutputRead();
    QCoreApplication::processEvents();
    EXPECT_TRUE(received.empty());
}

TEST_F(MediaRemoteNowPlayingServiceTest, logsTheAdapterErrorsWithoutControlCharacters)
{
    testing::LogRecorder log("larkspire.feature.nowplaying");
    // In printf, \033 is the escape character and \007 the bell. Both are removed, while the
    // printable rest of the colour sequence stays, which leaves "[31mred alert".
    startWith(QStringLiteral(R"(printf '\033[31mred\007 alert\n' >&2
exec sleep 30)"));
    ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("MediaRemote adapter: [31mred alert")); }));
    EXPECT_FALSE(log.contains(QStringLiteral("\x1b")));
}

TEST(MediaRemoteNowPlayingServiceResources, withoutTheAdapterNothingPlaysAndNothingIsRetried)
{
    ManualScheduler scheduler;
    InactiveMediaKeyPresser keys;
    const MediaRemoteAdapterResourcesProvider none = [] { return std::nullopt; };
    MediaRemoteNowPlayingService service(
        scheduler, none, std::make_unique<MediaRemoteCommandDispatcher>(scheduler, none, keys));
    service.startMonitoring();
    // A pending entry here would be a retry, which is pointless when there is no adapter to start.
    EXPECT_EQ(scheduler.pendingCount(), 0);
    EXPECT_FALSE(MediaRemoteAdapterResources::at(QStringLiteral("/dev/null")));
    EXPECT_FALSE(MediaRemoteAdapterResources::at(QStringLiteral("larkspire-mpris-adapter")));
}

TEST(MediaRemoteAdapterResources, runsTheBuiltAdapterInAFixedEnvironment)
{
    EXPECT_TRUE(QFileInfo(testing::builtAdapter().executablePath).isExecutable());
    // Set in this process to show that the adapter does not inherit it, while the session bus
    // address is passed on.
    qputenv("SECRET_TOKEN", "x");
    const QProcessEnvironment environment = MediaRemoteAdapterResources::processEnvironment();
    EXPECT_FALSE(environment.contains(QStringLiteral("SECRET_TOKEN")));
    EXPECT_EQ(environment.value(QStringLiteral("LC_ALL")), u"C.UTF-8");
    EXPECT_EQ(environment.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")),
        qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
    // The environment belongs to the whole process, so the variable would otherwise be seen by
    // later tests.
    qunsetenv("SECRET_TOKEN");
}

} // namespace
} // namespace larkspire
