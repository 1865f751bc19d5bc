/*
 * Drives the recording monitor, and the view model above it, with a fake capture source and a
 * clock moved by hand, so no test waits in real time. A test switches the capture in the fake,
 * advances the clock past the confirmation delay and reads what arrived through
 * onRecordingStateChange or, one level up, through the view model's isRecording, formattedDuration
 * and event. Monitoring may start before or during a capture; both ways lead to the same delayed
 * confirmation.
 */
#include "FakeScreenCaptureDetection.h"

#include "Features/ScreenRecording/InactiveScreenRecordingMonitor.h"
#include "Features/ScreenRecording/ScreenRecordingViewModel.h"
#include "Features/ScreenRecording/SystemScreenRecordingMonitor.h"

#include "Foundation/ManualScheduler.h"
#include "Support/SleepingClocks.h"

#include <gtest/gtest.h>

#include <vector>

namespace larkspire {
namespace {

class ScreenRecordingMonitorTest : public ::testing::Test {
protected:
    ScreenRecordingMonitorTest()
    {
        // Keeps order and repeats, so a second true for the same recording would show up as an
        // extra element.
        monitor.onRecordingStateChange = [this](bool recording) { reports.push_back(recording); };
    }

    // Members are built in this order and the monitor takes the clock and the detection, so both
    // have to stay above it.
    ManualScheduler clock;
    testing::FakeScreenCaptureDetection detection;
    SystemScreenRecordingMonitor monitor {detection, clock};
    std::vector<bool> reports;
};

TEST_F(ScreenRecordingMonitorTest, ACaptureCountsOnlyWhenStillThereAfterTheConfirmationDelay)
{
    monitor.startMonitoring();
    detection.setCapturing(true);
    clock.advance(0.3);
    // More hints while confirming start no second wait and do not restart it.
    detection.setCapturing(true);
    EXPECT_TRUE(reports.empty());
    // This makes 0.36 s since the first hint but 0.06 s since the second, so a restarted wait
    // would leave reports empty here.
    clock.advance(0.06);
    EXPECT_EQ(reports, std::vector {true});
    // A second wait begun by the second hint would still be pending here.
    EXPECT_EQ(clock.pendingCount(), 0);

    detection.setCapturing(true);
    clock.advance(1);
    EXPECT_EQ(reports, std::vector {true});
    // The end is reported without moving the clock: the delay applies to beginnings alone.
    detection.setCapturing(false);
    EXPECT_EQ(reports, (std::vector {true, false}));
}

TEST_F(ScreenRecordingMonitorTest, ACaptureGoneWithinTheDelayIsNeverReportedWithOrWithoutAHint)
{
    monitor.startMonitoring();
    for (const bool hintsTheEnd : {true, false}) {
        detection.setCapturing(true);
        clock.advance(0.2);
        // When the end comes without a hint, the monitor can learn of it only by looking again as
        // the delay runs out.
        detection.setCapturing(false, hintsTheEnd);
        clock.advance(1);
        EXPECT_TRUE(reports.empty()) << hintsTheEnd;
    }
}

TEST_F(ScreenRecordingMonitorTest, ACaptureRunningAtTheStartIsPickedUpAfterTheDelay)
{
    // Set before the monitor watches, so the start itself has to look for a running capture.
    detection.isCapturing = true;
    monitor.startMonitoring();
    EXPECT_TRUE(detection.isWatching);
    EXPECT_TRUE(reports.empty());
    clock.advance(0.35);
    EXPECT_EQ(reports, std::vector {true});
}

TEST_F(ScreenRecordingMonitorTest, StoppingEndsARecordingOnceAndAPendingConfirmationSilently)
{
    monitor.startMonitoring();
    detection.setCapturing(true);
    clock.advance(0.35);
    monitor.stopMonitoring();
    // The repeated stop must not add a second false.
    monitor.stopMonitoring();
    EXPECT_EQ(reports, (std::vector {true, false}));
    EXPECT_FALSE(detection.isWatching);
    EXPECT_EQ(monitor.formattedDuration(), QStringLiteral("00:00"));

    reports.clear();
    // The fake is still capturing, so this start begins a new confirmation; the stop 0.1 s later
    // has to cancel it, and the following second would bring out a late report.
    monitor.startMonitoring();
    clock.advance(0.1);
    monitor.stopMonitoring();
    clock.advance(1);
    EXPECT_TRUE(reports.empty());
    // A later start looks again.
    monitor.startMonitoring();
    clock.advance(0.35);
    EXPECT_EQ(reports, std::vector {true});
}

TEST_F(ScreenRecordingMonitorTest, TheElapsedTimeIsWholeMinutesAndSecondsUncapped)
{
    monitor.startMonitoring();
    detection.setCapturing(true);
    clock.advance(0.35);
    struct Case {
        double elapsed;
        const char* shown;
    };
    double at = 0;
    // The rows must ascend, because the clock moves by the difference to the row before. Counting
    // begins at the confirmation: 59.9 reads 00:59, where counting from the capture's first hint
    // would give 60.25 s and 01:00.
    for (const Case row : {Case {0, "00:00"}, Case {59.9, "00:59"}, Case {3600, "60:00"}, Case {6000, "100:00"}}) {
        clock.advance(row.elapsed - at);
        at = row.elapsed;
        EXPECT_EQ(monitor.formattedDuration(), QString::fromLatin1(row.shown)) << row.elapsed;
    }
}

// The clock counts from the date the recording began: a suspend meanwhile counts.
TEST(ScreenRecordingClockTest, TheTimeAsleepCountsInTheRecordingsClock)
{
    testing::SleepingClocks clocks;
    testing::FakeScreenCaptureDetection detection;
    SystemScreenRecordingMonitor monitor(detection, clocks);
    monitor.startMonitoring();
    detection.setCapturing(true);
    clocks.advance(0.35);
    clocks.advance(10);
    EXPECT_EQ(monitor.formattedDuration(), QStringLiteral("00:10"));
    // 10 s awake and 3600 s asleep make 3610 s, which is 60:10; a clock that stops during sleep
    // would still show 00:10.
    clocks.sleep(3600);
    EXPECT_EQ(monitor.formattedDuration(), QStringLiteral("60:10"));
}

TEST_F(ScreenRecordingMonitorTest, NothingHereCanEndARecording)
{
    monitor.startMonitoring();
    detection.setCapturing(true);
    clock.advance(0.35);
    EXPECT_FALSE(monitor.canStopRecording());
    // Has to do nothing: the state stays and no false is reported.
    monitor.stopRecording();
    EXPECT_TRUE(monitor.isRecording());
    EXPECT_EQ(reports, std::vector {true});
}

TEST(InactiveScreenRecordingMonitorTest, EveryStartReportsNoRecordingAndTheTimeIsFixed)
{
    InactiveScreenRecordingMonitor monitor;
    int falses = 0;
    // A true would add 100, so a sum of 2 proves exactly two reports, both false, and none from
    // the stop.
    monitor.onRecordingStateChange = [&falses](bool recording) { falses += recording ? 100 : 1; };
    monitor.startMonitoring();
    monitor.startMonitoring();
    monitor.stopMonitoring();
    EXPECT_EQ(falses, 2);
    EXPECT_EQ(monitor.formattedDuration(), QStringLiteral("00:01"));
    EXPECT_FALSE(monitor.isAvailable());
}

class ScreenRecordingViewModelTest : public ::testing::Test {
protected:
    ScreenRecordingViewModelTest()
    {
        auto owned = std::make_unique<SystemScreenRecordingMonitor>(detection, clock);
        // Ownership moves to the view model on the next line; this pointer stays usable as long as
        // viewModel lives.
        monitor = owned.get();
        viewModel = std::make_unique<ScreenRecordingViewModel>(std::move(owned), clock);
        watch = viewModel->event.subscribe(viewModel.get(), [this](const std::optional<ScreenRecordingEvent>& event) {
            if (event) {
                // The event comes before the clock changes.
                events.push_back({*event, viewModel->formattedDuration.value()});
            }
        });
    }

    void record()
    {
        // Needs a started view model. Advancing by exactly the delay confirms the capture and
        // leaves the elapsed time at zero.
        detection.setCapturing(true);
        clock.advance(SystemScreenRecordingMonitor::confirmationDelay);
    }

    struct Seen {
        ScreenRecordingEvent event;
        QString durationThen;
        bool operator==(const Seen&) const = default;
    };

    ManualScheduler clock;
    testing::FakeScreenCaptureDetection detection;
    SystemScreenRecordingMonitor* monitor = nullptr;
    std::unique_ptr<ScreenRecordingViewModel> viewModel;
    std::vector<Seen> events;
    // Declared last and so destroyed first, while the view model and the events its callback uses
    // still exist.
    Subscription watch;
};

TEST_F(ScreenRecordingViewModelTest, ARecordingStartsAndStopsWithItsClockRefreshedEverySecond)
{
    viewModel->startMonitoring();
    viewModel->startMonitoring();
    EXPECT_EQ(detection.starts, 1);
    record();
    EXPECT_TRUE(viewModel->isRecording.value());
    // The last refresh falls on the second whole second, so 2.5 s shows 00:02. The stop event
    // still sees that value, and only then does the clock return to 00:00.
    clock.advance(2.5);
    EXPECT_EQ(viewModel->formattedDuration.value(), QStringLiteral("00:02"));
    detection.setCapturing(false);
    EXPECT_FALSE(viewModel->isRecording.value());
    EXPECT_EQ(viewModel->formattedDuration.value(), QStringLiteral("00:00"));
    EXPECT_EQ(events,
        (std::vector<Seen> {{ScreenRecordingEvent::started, QStringLiteral("00:00")},
            {ScreenRecordingEvent::stopped, QStringLiteral("00:02")}}));
    // The refresh that repeats each second must not outlive the recording.
    EXPECT_EQ(clock.pendingCount(), 0);
    EXPECT_EQ(viewModel->event.value(), ScreenRecordingEvent::stopped);
}

TEST_F(ScreenRecordingViewModelTest, StoppingWhileRecordingSendsOneStopAndLaterReportsAreDropped)
{
    viewModel->startMonitoring();
    record();
    viewModel->stopMonitoring();
    EXPECT_EQ(events.size(), 2U);
    EXPECT_EQ(events.back().event, ScreenRecordingEvent::stopped);
    // Calls the view model's handler directly, standing for a report that arrives after the stop.
    monitor->onRecordingStateChange(true);
    EXPECT_FALSE(viewModel->isRecording.value());
    EXPECT_EQ(events.size(), 2U);

    viewModel->startMonitoring();
    EXPECT_EQ(detection.starts, 2);
    // The fake never stopped capturing, so the new start finds the capture by itself.
    clock.advance(SystemScreenRecordingMonitor::confirmationDelay);
    EXPECT_EQ(events.back().event, ScreenRecordingEvent::started);
}

TEST_F(ScreenRecordingViewModelTest, AReportEqualToTheStateIsPublishedWithoutAnEvent)
{
    viewModel->startMonitoring();
    int published = 0;
    // Without dropFirst the value handed over on subscribing would be counted too, and published
    // would be 2 below.
    const Subscription count
        = viewModel->isRecording.subscribe(viewModel.get(), [&published](bool) { ++published; }, {.dropFirst = true});
    monitor->onRecordingStateChange(false);
    EXPECT_EQ(published, 1);
    EXPECT_TRUE(events.empty());
    viewModel->stopMonitoring();
    EXPECT_TRUE(events.empty());
}

} // namespace
} // namespace larkspire
