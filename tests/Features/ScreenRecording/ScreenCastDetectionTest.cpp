/*
 * Tests recording detection end to end against a private PipeWire daemon, with a separate helper
 * process playing the screen cast. The cast appears in the daemon's graph, the detection notices
 * it, and the monitor passes it to the view model, whose state and events the tests read.
 * Everything runs on the real event loop, so changes are waited for with a limit. The daemon isn't
 * started by the fixture, since some tests need it absent at first.
 */
#include "Features/ScreenRecording/ScreenRecordingViewModel.h"
#include "Features/ScreenRecording/SystemScreenRecordingMonitor.h"

#include "Foundation/EventLoopScheduler.h"
#include "Platform/Linux/OnDemandScreenCaptureDetection.h"
#include "Support/PipeWireServer.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// A PipeWire daemon of the test's own, and the recording view model watching it
// through the screen-cast module, as the program does.
class ScreenCastDetectionTest : public ::testing::Test {
protected:
    ScreenCastDetectionTest()
    {
        // Comes before the monitor is built and monitoring starts, so that the detection looks for
        // the test's daemon.
        pipewire.pointAtIt();
        auto monitor = std::make_unique<SystemScreenRecordingMonitor>(detection, scheduler);
        viewModel = std::make_unique<ScreenRecordingViewModel>(std::move(monitor), scheduler);
        watch = viewModel->event.subscribe(viewModel.get(), [this](const std::optional<ScreenRecordingEvent>& event) {
            // The event is optional and may hold nothing, as before the first recording; only real
            // events are collected.
            if (event) {
                events.push_back(*event);
            }
        });
    }

    ~ScreenCastDetectionTest() override
    {
        // The view model goes first, while the detection and scheduler its monitor was built with
        // still exist. The cast is ended here as well because a failed ASSERT leaves a test before
        // its own endCast().
        viewModel.reset();
        endCast();
    }

    bool startDaemon()
    {
        if (!pipewire.start()) {
            ADD_FAILURE() << "pipewire did not start";
            return false;
        }
        return true;
    }

    // The screen cast helper; for `seconds` when given, else until ended.
    void startCast(const QString& seconds = {})
    {
        // The helper needs the environment of the test's daemon, or it would offer its stream
        // elsewhere.
        cast_.setProcessEnvironment(pipewire.clientEnvironment());
        cast_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        cast_.start(
            QStringLiteral(LARKSPIRE_SCREEN_CAST_SOURCE), seconds.isEmpty() ? QStringList() : QStringList {seconds});
        // An ASSERT here leaves only this function; the test goes on and fails at its next wait.
        ASSERT_TRUE(cast_.waitForStarted(5000));
    }

    void endCast()
    {
        cast_.terminate();
        // The wait also readies the process object for another startCast(), as a QProcess that is
        // still running can't be started again.
        cast_.waitForFinished(3000);
    }
    bool waitUntilCastEnds() { return cast_.waitForFinished(20000); }

    // The cast's stream, the graph's one video source, is in PipeWire's graph.
    bool waitUntilCastIsInTheGraph()
    {
        // Asks the daemon through pw-cli and not through the detection, so it works while
        // monitoring is stopped.
        return QTest::qWaitFor(
            [this] {
                QProcess list;
                list.setProcessEnvironment(pipewire.clientEnvironment());
                list.start(QStringLiteral("pw-cli"), {QStringLiteral("ls"), QStringLiteral("Node")});
                return list.waitForFinished(5000) && list.readAllStandardOutput().contains("\"Video/Source\"");
            },
            20000);
    }

    testing::PipeWireServer pipewire;
    EventLoopScheduler scheduler;
    OnDemandScreenCaptureDetection detection {QStringLiteral(LARKSPIRE_SCREEN_CAST_MODULE)};
    std::unique_ptr<ScreenRecordingViewModel> viewModel;
    std::vector<ScreenRecordingEvent> events;
    Subscription watch;

private:
    QProcess cast_;
};

TEST_F(ScreenCastDetectionTest, ARunningScreenCastIsARecordingUntilItEnds)
{
    ASSERT_TRUE(startDaemon());
    viewModel->startMonitoring();
    EXPECT_TRUE(viewModel->isDetectionAvailable());
    startCast();
    ASSERT_TRUE(QTest::qWaitFor([this] { return viewModel->isRecording.value(); }, 5000));
    EXPECT_EQ(events, std::vector {ScreenRecordingEvent::started});
    endCast();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !viewModel->isRecording.value(); }, 5000));
    // The full list is compared, so a repeated start or stop would fail as well.
    EXPECT_EQ(events, (std::vector {ScreenRecordingEvent::started, ScreenRecordingEvent::stopped}));
}

TEST_F(ScreenCastDetectionTest, AShortCastNeverShowsAndOneRunningAtTheStartIsPickedUp)
{
    ASSERT_TRUE(startDaemon());
    viewModel->startMonitoring();
    // The helper splits 0.2 into 0 seconds and 200,000,000 nanoseconds and quits by itself, too
    // soon to count as a recording.
    startCast(QStringLiteral("0.2"));
    ASSERT_TRUE(waitUntilCastEnds());
    // PipeWire tells of the graph in order: a cast begun after the short one ended is seen after it.
    startCast();
    ASSERT_TRUE(QTest::qWaitFor([this] { return viewModel->isRecording.value(); }, 20000));
    // Had the short cast counted, the list would hold its start and stop ahead of this one start.
    EXPECT_EQ(events, std::vector {ScreenRecordingEvent::started}) << "the short cast showed";
    endCast();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !viewModel->isRecording.value(); }, 20000));

    viewModel->stopMonitoring();
    startCast();
    // The cast must be in the graph before monitoring resumes; otherwise the detection might see
    // it arrive, and the case of one already running would go untested.
    ASSERT_TRUE(waitUntilCastIsInTheGraph());
    viewModel->startMonitoring();
    ASSERT_TRUE(QTest::qWaitFor([this] { return viewModel->isRecording.value(); }, 5000));
}

TEST_F(ScreenCastDetectionTest, WithoutPipeWireRecordingsAreUnavailable)
{
    // Starting without a daemon must do no harm: the view model only reports that detection is
    // unavailable and that nothing records.
    viewModel->startMonitoring();
    EXPECT_FALSE(detection.isAvailable());
    EXPECT_FALSE(viewModel->isDetectionAvailable());
    EXPECT_FALSE(viewModel->isRecording.value());
}

// PipeWire starting after the program, then restarting while it runs: the
// page's note follows, and a cast is seen each time without a new start.
TEST_F(ScreenCastDetectionTest, AServerThatComesLateOrRestartsIsWatchedWhenItIsThere)
{
    int availabilityChanges = 0;
    QObject::connect(viewModel.get(), &ScreenRecordingViewModel::detectionAvailabilityChanged, viewModel.get(),
        [&availabilityChanges] { ++availabilityChanges; });
    viewModel->startMonitoring();
    ASSERT_FALSE(viewModel->isDetectionAvailable());
    // Starting may itself have signalled a change, so counting begins afresh once the unavailable
    // state is established.
    availabilityChanges = 0;

    ASSERT_TRUE(startDaemon());
    ASSERT_TRUE(QTest::qWaitFor([this] { return viewModel->isDetectionAvailable(); }, 10000))
        << "a server that came late is never tried";
    EXPECT_GE(availabilityChanges, 1);
    startCast();
    ASSERT_TRUE(QTest::qWaitFor([this] { return viewModel->isRecording.value(); }, 5000));
    endCast();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !viewModel->isRecording.value(); }, 5000));

    // Monitoring is left running on purpose, so that the loss and the return of the daemon are
    // noticed without another startMonitoring().
    pipewire.stop();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !viewModel->isDetectionAvailable(); }, 10000));
    ASSERT_TRUE(pipewire.start());
    ASSERT_TRUE(QTest::qWaitFor([this] { return viewModel->isDetectionAvailable(); }, 10000))
        << "nothing reconnects after the server went";
    // A new cast after the restart shows that the graph is watched again, not just that the
    // availability flag came back.
    startCast();
    ASSERT_TRUE(QTest::qWaitFor([this] { return viewModel->isRecording.value(); }, 5000));
    // At least three changes: available, gone, available again. Further signals are allowed.
    EXPECT_GE(availabilityChanges, 3);
}

} // namespace
} // namespace larkspire
