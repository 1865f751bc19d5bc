/*
 * Drives a TimerViewModel by hand: a fake monitor delivers the snapshots, a held controller leaves
 * a pause unanswered until the test finishes it, and a manual scheduler moves the time. The
 * fixture collects the events the view model reports, and the tests read its texts, progress and
 * remaining time directly. Monitoring is started before a snapshot is delivered, and what arrives
 * after it stops is dropped. The last test covers the inactive monitor and controller instead.
 */
#include "Features/Timer/TimerViewModel.h"
#include "Foundation/UtcZone.h"

#include "Foundation/ManualScheduler.h"

#include "FakeClockTimerMonitor.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// Answers each command later, with the answer the test sets.
class HeldClockTimerController final : public ClockTimerControlling {
public:
    // Keeps the completion so that a test can look at the view model while the command is in
    // flight. A second toggle before finish replaces the first one's completion.
    void togglePauseResume(Completion done) override { pending = std::move(done); }
    // Answered at once, unlike a toggle, with whatever answer holds at that moment.
    void stopTimer(Completion done) override { done(answer); }
    // Takes the completion out before calling it, so a toggle sent from inside the callback keeps
    // its own. A toggle must be pending.
    void finish() { std::exchange(pending, {})(answer); }

    Completion pending;
    bool answer = false;
};

class TimerViewModelTest : public ::testing::Test {
protected:
    TimerViewModelTest()
    {
        auto fakeMonitor = std::make_unique<testing::FakeClockTimerMonitor>();
        auto heldController = std::make_unique<HeldClockTimerController>();
        // The view model takes ownership of both fakes below, so these plain pointers are taken
        // first and are good only while timer lives.
        monitor = fakeMonitor.get();
        controller = heldController.get();
        timer = std::make_unique<TimerViewModel>(std::move(fakeMonitor), std::move(heldController), clock);
        subscription = timer->event.subscribe(nullptr, [this](const std::optional<TimerEvent>& event) {
            if (event) {
                events.push_back(*event);
            }
        });
    }

    ManualScheduler clock;
    testing::FakeClockTimerMonitor* monitor = nullptr;
    HeldClockTimerController* controller = nullptr;
    std::unique_ptr<TimerViewModel> timer;
    std::vector<TimerEvent> events;
    // Declared last and so destroyed first: the callback is gone before the events it writes to
    // and the view model it listens to.
    Subscription subscription;
};

TEST_F(TimerViewModelTest, SnapshotsBecomeStartedUpdatedAndStoppedByTheirFingerprints)
{
    timer->startMonitoring();
    timer->startMonitoring();
    EXPECT_EQ(monitor->starts, 1);
    const QDateTime end = clock.wallNow().addSecs(65);
    // With no timer shown, an empty snapshot brings no event. Then the first running one gives
    // started, the same end again updated, an end 30 s later another started, and the empty one
    // stopped. The text follows the latest end: 65 + 30 = 95 s, or 01:35.
    monitor->deliver(std::nullopt);
    monitor->deliver(testing::runningClockTimer(end));
    monitor->deliver(testing::runningClockTimer(end));
    monitor->deliver(testing::runningClockTimer(end.addSecs(30)));
    EXPECT_EQ(timer->formattedTime.value(), QStringLiteral("01:35"));
    monitor->deliver(std::nullopt);
    EXPECT_EQ(
        events, (std::vector {TimerEvent::started, TimerEvent::updated, TimerEvent::started, TimerEvent::stopped}));
    EXPECT_EQ(timer->formattedTime.value(), QStringLiteral("00:00"));
}

TEST_F(TimerViewModelTest, TheTimeIsRefreshedFourTimesASecondOnlyWhileTheTimerRuns)
{
    timer->startMonitoring();
    monitor->deliver(testing::pausedClockTimer(clock.wallNow(), 125));
    EXPECT_EQ(timer->formattedTime.value(), QStringLiteral("02:05"));
    int refreshes = 0;
    QObject::connect(timer.get(), &TimerViewModel::formattedTimeChanged, [&refreshes] { ++refreshes; });
    clock.advance(2);
    EXPECT_EQ(refreshes, 0);
    monitor->deliver(testing::runningClockTimer(clock.wallNow().addSecs(125)));
    // Reset after the delivery, which may refresh the time itself. The signal counts refreshes,
    // not new texts: four in a second, while the text goes only from 02:05 to 02:04.
    refreshes = 0;
    clock.advance(1);
    EXPECT_EQ(refreshes, 4);
    EXPECT_EQ(timer->formattedTime.value(), QStringLiteral("02:04"));
}

TEST_F(TimerViewModelTest, StoppingEndsAShownTimerOnceAndDropsLateSnapshots)
{
    timer->startMonitoring();
    monitor->deliver(testing::runningClockTimer(clock.wallNow().addSecs(10)));
    timer->stopMonitoring();
    timer->stopMonitoring();
    monitor->deliver(testing::runningClockTimer(clock.wallNow().addSecs(10)));
    EXPECT_EQ(events, (std::vector {TimerEvent::started, TimerEvent::stopped}));
    EXPECT_EQ(monitor->stops, 1);
    EXPECT_FALSE(timer->snapshot.value());
}

TEST_F(TimerViewModelTest, APauseInFlightFreezesTheRemainingTimeUntilTheControllerAnswers)
{
    std::optional<bool> answer;
    // Even with no snapshot the wanted state shows at once, and the refusal takes it back.
    timer->togglePauseResume([&answer](bool pressed) { answer = pressed; });
    EXPECT_EQ(timer->pendingIsPaused.value(), true);
    EXPECT_TRUE(timer->isPaused());
    controller->finish();
    EXPECT_EQ(answer, false);
    EXPECT_EQ(timer->pendingIsPaused.value(), std::nullopt);

    timer->startMonitoring();
    monitor->deliver(testing::runningClockTimer(clock.wallNow().addSecs(100), 200));
    EXPECT_NEAR(timer->progress(clock.wallNow()), 0.5, 1e-9);
    controller->answer = true;
    timer->togglePauseResume([&answer](bool pressed) { answer = pressed; });
    clock.advance(10);
    // Frozen at the 100 s left when the pause was asked for. No paused snapshot has come by the
    // time the controller answers, so the running one counts again and the 10 s that passed come
    // off.
    EXPECT_NEAR(timer->remainingTime(clock.wallNow()), 100, 1e-9);
    controller->finish();
    EXPECT_EQ(answer, true);
    EXPECT_NEAR(timer->remainingTime(clock.wallNow()), 90, 1e-9);
}

TEST_F(TimerViewModelTest, ProgressDividesShortTimersByOneAndStaysWithinZeroAndOne)
{
    timer->startMonitoring();
    // The divisor is at least one second: 0.3 s left gives 1 - 0.3 / 1 = 0.7, where the timer's
    // own 0.5 s would give 0.4.
    monitor->deliver(testing::runningClockTimer(clock.wallNow().addMSecs(300), 0.5));
    EXPECT_NEAR(timer->progress(clock.wallNow()), 0.7, 1e-9);
    EXPECT_DOUBLE_EQ(timer->progress(clock.wallNow().addSecs(-100)), 0);
    EXPECT_DOUBLE_EQ(timer->progress(clock.wallNow().addSecs(100)), 1);
}

TEST(InactiveClockTimerTest, StartingReportsOnceThatNoneRunsAndTheControllerRefuses)
{
    InactiveClockTimerMonitor monitor;
    int reports = 0;
    monitor.setOnSnapshotChange([&reports](const std::optional<ClockTimerSnapshot>& shown) {
        EXPECT_FALSE(shown);
        ++reports;
    });
    monitor.startMonitoring();
    monitor.stopMonitoring();
    EXPECT_EQ(reports, 1);
    InactiveClockTimerController controller;
    int refusals = 0;
    controller.togglePauseResume([&refusals](bool pressed) { refusals += pressed ? 0 : 1; });
    controller.stopTimer([&refusals](bool pressed) { refusals += pressed ? 0 : 1; });
    EXPECT_EQ(refusals, 2);
    // A paused and a running snapshot of one timer never share a fingerprint.
    const QDateTime at(QDate(2026, 1, 1), QTime(12, 0), utcZone());
    EXPECT_NE(testing::runningClockTimer(at.addSecs(60)).fingerprint, testing::pausedClockTimer(at, 60).fingerprint);
}

} // namespace
} // namespace larkspire
