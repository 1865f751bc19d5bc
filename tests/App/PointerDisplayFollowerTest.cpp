/*
 * Checks that the follower polls the pointer's display and calls back once the pointer is on
 * another one. The callback's answer steers it: true settles the new display, false makes the next
 * poll ask again. Screens and time are both set by hand, so the polls run only inside advance.
 */
#include "App/PointerDisplayFollower.h"
#include "Foundation/ManualScheduler.h"
#include "Platform/FixedScreenProvider.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

ScreenDescription screen(quint32 id, QRectF frame)
{
    ScreenDescription description;
    description.displayID = id;
    description.displayUUID = QString::number(id);
    description.frame = frame;
    return description;
}

class PointerDisplayFollowerTest : public ::testing::Test {
protected:
    PointerDisplayFollowerTest()
    {
        screens.setScreens({screen(1, QRectF(0, 0, 1920, 1080)), screen(2, QRectF(1920, 0, 1280, 1024))});
        screens.setPointerLocation(QPointF(100, 100));
    }

    FixedScreenProvider screens;
    ManualScheduler scheduler;
    PointerDisplayFollower follower {screens, scheduler};
    int calls = 0;
    bool accepts = true;
};

TEST_F(PointerDisplayFollowerTest, CallsBackOnlyAfterThePointerMovedToAnotherDisplay)
{
    follower.start([this] {
        ++calls;
        return accepts;
    });
    scheduler.advance(1.0);
    EXPECT_EQ(calls, 0);
    // x = 2000 falls on display 2, which spans 1920 to 3200.
    screens.setPointerLocation(QPointF(2000, 100));
    scheduler.advance(0.5);
    EXPECT_EQ(calls, 1);
    scheduler.advance(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(PointerDisplayFollowerTest, ARefusalIsAskedAgainAtEveryPoll)
{
    accepts = false;
    follower.start([this] {
        ++calls;
        return accepts;
    });
    screens.setPointerLocation(QPointF(2000, 100));
    scheduler.advance(1.5);
    // Three calls in 1.5 seconds means one poll each half second.
    EXPECT_EQ(calls, 3);
    accepts = true;
    scheduler.advance(0.5);
    scheduler.advance(1.0);
    // The fourth call is accepted, so the two polls of the following second add none.
    EXPECT_EQ(calls, 4);
}

TEST_F(PointerDisplayFollowerTest, StopEndsThePolling)
{
    follower.start([this] {
        ++calls;
        return true;
    });
    follower.stop();
    EXPECT_FALSE(follower.isRunning());
    screens.setPointerLocation(QPointF(2000, 100));
    scheduler.advance(2);
    EXPECT_EQ(calls, 0);
    // No poll may stay queued after stop().
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

} // namespace
} // namespace larkspire
