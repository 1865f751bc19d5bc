/*
 * Drives a scheduler whose time moves only when a test advances it, so delays are checked exactly
 * and without waiting. Tasks run from advance() or runUntilIdle(), not from schedule() itself. A
 * handle owns its task: dropping or replacing it cancels the task unless it was detached.
 */
#include "Foundation/ManualScheduler.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using larkspire::DelayedTask;
using larkspire::ManualScheduler;

TEST(ManualScheduler, RunsTasksInDueOrderThenScheduleOrder)
{
    ManualScheduler clock;
    std::vector<int> ran;
    // Scheduled first but due last, so due time must win over scheduling order. Without detach()
    // the temporary handle would cancel the task at the end of the statement.
    clock.schedule(0.5, [&] { ran.push_back(3); }).detach();
    clock.schedule(0.1, [&] { ran.push_back(1); }).detach();
    clock.schedule(0.1, [&] { ran.push_back(2); }).detach();
    clock.advance(0.2);
    EXPECT_EQ(ran, (std::vector<int> {1, 2}));
    EXPECT_DOUBLE_EQ(clock.now(), 0.2);
    clock.advance(1);
    EXPECT_EQ(ran, (std::vector<int> {1, 2, 3}));
}

TEST(ManualScheduler, ZeroDelayIsNeverRunInsideSchedule)
{
    ManualScheduler clock;
    bool ran = false;
    clock.schedule(0, [&] { ran = true; }).detach();
    EXPECT_FALSE(ran);
    EXPECT_EQ(clock.runUntilIdle(), 1);
    EXPECT_TRUE(ran);
}

TEST(ManualScheduler, CancelledAndDestroyedHandlesNeverRun)
{
    ManualScheduler clock;
    int ran = 0;
    DelayedTask kept = clock.schedule(1, [&] { ++ran; });
    {
        DelayedTask dropped = clock.schedule(1, [&] { ++ran; });
    }
    DelayedTask cancelled = clock.schedule(1, [&] { ++ran; });
    cancelled.cancel();
    // Only the kept task counts; the dropped handle cancelled its task when the inner scope
    // closed.
    EXPECT_EQ(clock.pendingCount(), 1);
    EXPECT_TRUE(kept.isPending());
    clock.advance(2);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(kept.isPending());
}

TEST(ManualScheduler, MovingAHandleCancelsTheTaskItReplaces)
{
    ManualScheduler clock;
    int first = 0;
    int second = 0;
    DelayedTask task = clock.schedule(1, [&] { ++first; });
    // The first task is still pending here, and the assignment must cancel it before its handle is
    // lost.
    task = clock.schedule(1, [&] { ++second; });
    clock.advance(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(ManualScheduler, ChainsOfZeroDelayTasksDoNotRecurse)
{
    ManualScheduler clock;
    // Long enough that running each step inside the one before it would be likely to exhaust the
    // stack.
    int remaining = 100000;
    std::function<void()> step = [&] {
        if (--remaining > 0) {
            clock.schedule(0, step).detach();
        }
    };
    clock.schedule(0, step).detach();
    clock.runUntilIdle();
    EXPECT_EQ(remaining, 0);
}

struct DelayCase {
    double delay;
    // True when the task must run without the clock moving, as for a delay of 0.
    bool runsAtZero;
};

class ManualSchedulerDelays : public ::testing::TestWithParam<DelayCase> { };

TEST_P(ManualSchedulerDelays, BadDelaysAreZeroAndInfinityNeverFires)
{
    ManualScheduler clock;
    bool ran = false;
    DelayedTask task = clock.schedule(GetParam().delay, [&] { ran = true; });
    clock.runUntilIdle();
    EXPECT_EQ(ran, GetParam().runsAtZero);
    // Even 1e9 seconds do not reach an infinite delay, so that task stays unrun.
    clock.advance(1e9);
    EXPECT_EQ(ran, GetParam().runsAtZero);
}

INSTANTIATE_TEST_SUITE_P(Cases, ManualSchedulerDelays,
    ::testing::Values(DelayCase {std::numeric_limits<double>::quiet_NaN(), true}, DelayCase {-3, true},
        DelayCase {0, true}, DelayCase {std::numeric_limits<double>::infinity(), false}));

TEST(ManualScheduler, WallClockFollowsManualTime)
{
    ManualScheduler clock;
    const QDateTime start = clock.wallNow();
    clock.advance(90);
    EXPECT_EQ(start.secsTo(clock.wallNow()), 90);
}
