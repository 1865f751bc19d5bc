#include "Foundation/EventLoopScheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using larkspire::DelayedTask;
using larkspire::EventLoopScheduler;

namespace {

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
    DelayedTask far = scheduler.schedule(3.0e6, [&] { ran = true; });
    DelayedTask near = scheduler.schedule(0.05, [] {});
    spinUntil([&] { return !near.isPending(); });
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(far.isPending());
}
