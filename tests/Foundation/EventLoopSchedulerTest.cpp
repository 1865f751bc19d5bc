/*
 * Runs the scheduler on a real Qt event loop, so the tests must pump events themselves and wait in
 * real time. They cover cancelling, a clock that never goes back, very long delays and the merging
 * of polls that allow some tolerance.
 */
#include "Foundation/EventLoopScheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

#include <gtest/gtest.h>

using larkspire::DelayedTask;
using larkspire::EventLoopScheduler;

namespace {

// Pumps events until the condition holds or about five seconds pass. It does not report which, so
// callers check the condition again afterwards.
void spinUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

} // namespace

TEST(EventLoopScheduler, RunsOnTheEventLoopAndHonoursCancel)
{
    EventLoopScheduler scheduler;
    bool ran = false;
    bool cancelledRan = false;
    DelayedTask task = scheduler.schedule(0, [&] { ran = true; });
    DelayedTask cancelled = scheduler.schedule(0, [&] { cancelledRan = true; });
    cancelled.cancel();
    EXPECT_FALSE(ran);
    spinUntil([&] { return ran; });
    // One more pass gives the cancelled task its chance to run, were it still queued.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(cancelledRan);
}

TEST(EventLoopScheduler, ClockIsMonotonic)
{
    EventLoopScheduler scheduler;
    const double first = scheduler.now();
    EXPECT_GE(scheduler.now(), first);
}

TEST(EventLoopScheduler, AFarDeadlineDoesNotFireEarly)
{
    // Past the 2^31 - 1 ms that Qt's timers take, a delay must not wrap around to now.
    EventLoopScheduler scheduler;
    bool ran = false;
    // 3.0e6 s is 3.0e9 ms, above 2147483647; cut to 32 signed bits it would turn negative and look
    // overdue.
    DelayedTask far = scheduler.schedule(3.0e6, [&] { ran = true; });
    DelayedTask near = scheduler.schedule(0.05, [] { });
    spinUntil([&] { return !near.isPending(); });
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(far.isPending());
}

TEST(EventLoopScheduler, PollsGivenAToleranceComeToRunInOneTurnOfTheLoop)
{
    // Two polls started apart, each scheduling its next turn as it runs.
    EventLoopScheduler scheduler;
    constexpr double interval = 0.1;
    constexpr double tolerance = 0.05;
    int turn = 0;
    // Unequal starting values keep the loop below from ending before the second poll has run.
    int lastTurn[2] = {-1, -2};
    DelayedTask polls[2];
    std::function<void(int)> poll = [&](int index) {
        lastTurn[index] = turn;
        polls[index] = scheduler.scheduleWithTolerance(interval, tolerance, [&poll, index] { poll(index); });
    };
    poll(0);
    // The polls start 0.03 s apart, within the 0.05 s tolerance, so their later turns can be
    // brought together.
    DelayedTask second = scheduler.schedule(0.03, [&poll] { poll(1); });
    QElapsedTimer timer;
    timer.start();
    while (lastTurn[0] != lastTurn[1] && timer.elapsed() < 5000) {
        ++turn;
        // This sleeps until something is due, so equal turn numbers mean one wake-up served both
        // polls.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    EXPECT_EQ(lastTurn[0], lastTurn[1]) << "the loop still woke for each poll on its own";
}
