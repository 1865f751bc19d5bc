/*
 * Checks the local countdown and its pomodoro phases with in-memory settings and a simulated
 * clock, so hours pass at once. A test starts the timer, advances the clock or puts it to sleep,
 * and then reads the state and the remaining time. The finishes counter tells a countdown that ran
 * out from one that was stopped.
 */
#include "Features/Timer/LocalTimerViewModel.h"
#include "Features/Timer/TimerSource.h"

#include "Support/InMemoryUserDefaults.h"
#include "Support/SleepingClocks.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

class LocalTimerViewModelTest : public ::testing::Test {
protected:
    testing::InMemoryUserDefaults defaults;
    testing::SleepingClocks clock;
    // The order of these members matters: the end timer is made from the clock, and the view model
    // needs both as well as the defaults. They are destroyed in reverse.
    std::unique_ptr<SleepCountingTimer> endTimer = clock.makeTimer();
    LocalTimerViewModel timer {defaults, clock, *endTimer};
    int finishes = 0;

    void SetUp() override
    {
        timer.onTimerFinished = [this] { ++finishes; };
    }
};

TEST_F(LocalTimerViewModelTest, OnlyLengthsFromASecondUpTo365DaysStart)
{
    timer.start(0, 0, 0);
    // 365 days are 8760 hours, or 31536000 s, so this is one hour too long. The next call adds up
    // to -60 + 30 = -30 s.
    timer.start(8761, 0, 0);
    timer.start(0, -1, 30);
    EXPECT_EQ(timer.state.value(), LocalTimerState::stopped);
    timer.start(8760, 0, 0);
    EXPECT_EQ(timer.state.value(), LocalTimerState::running);
    EXPECT_DOUBLE_EQ(timer.totalTime(), 31536000);
}

TEST_F(LocalTimerViewModelTest, ACountdownPausesResumesAndEndsOnceFromItsEndMoment)
{
    timer.start(0, 2, 0);
    clock.advance(29.6);
    timer.pause();
    EXPECT_EQ(timer.state.value(), LocalTimerState::paused);
    EXPECT_NEAR(timer.remainingTimeValue(), 90.4, 1e-9);
    // 120 - 29.6 leaves 90.4 s, which the display rounds up to 91, or 1:31.
    EXPECT_EQ(LocalTimerViewModel::formatTime(timer.remainingTimeValue()), QStringLiteral("1:31"));
    clock.advance(500);
    EXPECT_NEAR(timer.remainingTime(clock.wallNow()), 90.4, 1e-9);
    timer.resume();
    // This stops 0.1 s before the end; the next step goes 0.1 s past it.
    clock.advance(90.3);
    EXPECT_EQ(timer.state.value(), LocalTimerState::running);
    EXPECT_EQ(finishes, 0);
    clock.advance(0.2);
    EXPECT_EQ(timer.state.value(), LocalTimerState::stopped);
    EXPECT_EQ(finishes, 1);
    EXPECT_DOUBLE_EQ(timer.remainingTimeValue(), 0);
    EXPECT_EQ(timer.completionTitle(), QStringLiteral("Timer finished"));
    EXPECT_EQ(timer.restartTitle(), QStringLiteral("Restart"));
}

TEST_F(LocalTimerViewModelTest, TheRemainingTimeIsPublishedOnceADisplayedSecondAndTenTimesInTheLast)
{
    timer.start(0, 0, 3);
    int published = 0;
    QObject::connect(&timer, &LocalTimerViewModel::remainingTimeChanged, [&published] { ++published; });
    // From 3 s down to 1.05 s left, the display, which rounds up, changes once, from 3 to 2.
    clock.advance(1.95);
    EXPECT_EQ(published, 1);
    published = 0;
    // From 1.05 s to 0.1 s left, ten updates a second make about nine; the bound leaves room for
    // one fewer.
    clock.advance(0.95);
    EXPECT_GE(published, 8);
    EXPECT_EQ(finishes, 0);
}

TEST_F(LocalTimerViewModelTest, PomodoroPhasesFollowOneAnotherWithTheirLengthsReadAtEachStart)
{
    // 500 minutes are cut to 180, while the break of 2 minutes is used as given.
    defaults.setValue(QStringLiteral("timer.pomodoro.workMinutes"), 500);
    defaults.setValue(QStringLiteral("timer.pomodoro.breakMinutes"), 2);
    timer.startPomodoro(LocalTimerViewModel::PomodoroPhase::work);
    EXPECT_EQ(timer.pomodoroPhase.value(), LocalTimerViewModel::PomodoroPhase::work);
    EXPECT_DOUBLE_EQ(timer.totalTime(), 180 * 60);
    clock.advance(180 * 60 + 0.2);
    EXPECT_EQ(timer.state.value(), LocalTimerState::stopped);
    EXPECT_EQ(timer.nextPomodoroPhase.value(), LocalTimerViewModel::PomodoroPhase::rest);
    EXPECT_EQ(timer.completionTitle(), QStringLiteral("Focus finished"));
    EXPECT_EQ(timer.restartTitle(), QStringLiteral("Start break"));

    timer.restart();
    EXPECT_EQ(timer.pomodoroPhase.value(), LocalTimerViewModel::PomodoroPhase::rest);
    EXPECT_DOUBLE_EQ(timer.totalTime(), 120);
    clock.advance(120.2);
    EXPECT_EQ(timer.completionTitle(), QStringLiteral("Break finished"));
    EXPECT_EQ(timer.restartTitle(), QStringLiteral("Start focus"));
    // A text is not taken for a number, so the work phase gets its default of 25 minutes and not
    // 40.
    defaults.setValue(QStringLiteral("timer.pomodoro.workMinutes"), QStringLiteral("40"));
    timer.restart();
    EXPECT_EQ(timer.pomodoroPhase.value(), LocalTimerViewModel::PomodoroPhase::work);
    EXPECT_DOUBLE_EQ(timer.totalTime(), 25 * 60);
    EXPECT_EQ(finishes, 2);

    // Stopping leaves the pomodoro sequence altogether, so no phase is current and none is next.
    timer.stop();
    EXPECT_EQ(timer.pomodoroPhase.value(), std::nullopt);
    EXPECT_EQ(timer.nextPomodoroPhase.value(), std::nullopt);
}

TEST_F(LocalTimerViewModelTest, RestartRunsThePlainCountdownAgainAndNothingWhenNoneRan)
{
    timer.restart();
    EXPECT_EQ(timer.state.value(), LocalTimerState::stopped);
    timer.start(0, 0, 45);
    // The stop keeps the length of the last countdown, which is what restart needs.
    timer.stop();
    timer.restart();
    EXPECT_EQ(timer.state.value(), LocalTimerState::running);
    EXPECT_DOUBLE_EQ(timer.remainingTime(clock.wallNow()), 45);
}

TEST_F(LocalTimerViewModelTest, ThroughItsSourceAPausedTimerResumesAndAnswersTrue)
{
    timer.start(0, 1, 0);
    timer.pause();
    std::optional<bool> answer;
    // The answer is there as soon as the call returns, with no advance of the clock.
    TimerSource::local(timer).togglePauseResume([&answer](bool done) { answer = done; });
    EXPECT_EQ(answer, true);
    EXPECT_EQ(timer.state.value(), LocalTimerState::running);
    // Paused while stopped: 0 remains and resuming changes nothing.
    timer.stop();
    timer.pause();
    timer.resume();
    EXPECT_EQ(timer.state.value(), LocalTimerState::paused);
}

TEST_F(LocalTimerViewModelTest, TheRingShowsASliverWhileRunningNoneWhilePausedAtZeroAndFullAtTheEnd)
{
    timer.start(0, 10, 0);
    // Nothing has elapsed yet, so 0.03 is the least that a running ring shows. After 300 of 600 s
    // it shows the true half.
    EXPECT_DOUBLE_EQ(timer.ringProgressNow(), 0.03);
    clock.advance(300);
    EXPECT_NEAR(timer.ringProgressNow(), 0.5, 1e-9);
    timer.stop();
    // Paused with nothing left, the ring is full; paused with the whole time left, as below, it is
    // empty, without the running minimum.
    timer.pause();
    EXPECT_DOUBLE_EQ(timer.ringProgressNow(), 1);
    timer.start(0, 10, 0);
    timer.pause();
    EXPECT_DOUBLE_EQ(timer.ringProgressNow(), 0);
}

// The computer sleeps with the lid shut while a countdown or a focus phase runs.
TEST_F(LocalTimerViewModelTest, ASleepCountsAsTimePassedAndEndsADueCountdownAtTheWake)
{
    struct SleepCase {
        const char* name;
        bool pomodoro;
        double sleptSeconds;
        double leftAtTheWake;
    };
    // Each case runs for 600 s and spends 60 awake first. A sleep of 300 s leaves 600 - 60 - 300 =
    // 240; one of 3600 s goes past the end and leaves 0.
    const SleepCase cases[] = {
        {"a countdown due during the sleep", false, 3600, 0},
        {"a focus phase due during the sleep", true, 3600, 0},
        {"a countdown still running at the wake", false, 300, 240},
    };
    for (const SleepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One view model serves all the cases, so the counter is reset here and the timer is
        // stopped at the end of each.
        finishes = 0;
        if (c.pomodoro) {
            defaults.setValue(QStringLiteral("timer.pomodoro.workMinutes"), 10);
            timer.startPomodoro(LocalTimerViewModel::PomodoroPhase::work);
        } else {
            timer.start(0, 10, 0);
        }
        clock.advance(60);
        clock.sleep(c.sleptSeconds);
        // The clock has not been advanced since the sleep, so a due countdown must have ended at
        // the wake itself.
        EXPECT_EQ(finishes, c.leftAtTheWake > 0 ? 0 : 1);
        EXPECT_NEAR(timer.remainingTime(clock.wallNow()), c.leftAtTheWake, 1e-9);
        if (c.leftAtTheWake > 0) {
            clock.advance(0.1);
            EXPECT_NEAR(timer.remainingTimeValue(), c.leftAtTheWake - 0.1, 1e-9);
            // A pause holds what was left, asleep or not.
            timer.pause();
            clock.sleep(600);
            timer.resume();
            EXPECT_NEAR(timer.remainingTime(clock.wallNow()), c.leftAtTheWake - 0.1, 1e-9);
            // 239.9 s were left, so advancing by 240 goes just past the end.
            clock.advance(c.leftAtTheWake);
            EXPECT_EQ(finishes, 1);
        }
        EXPECT_EQ(timer.state.value(), LocalTimerState::stopped);
        // A wait left behind would still be pending when the next case starts.
        EXPECT_EQ(clock.pendingWaits(), 0);
        timer.stop();
    }
}

} // namespace
} // namespace larkspire
