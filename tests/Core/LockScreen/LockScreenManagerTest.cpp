#include "Core/LockScreen/LockScreenManager.h"

#include "Foundation/ManualScheduler.h"
#include "Platform/LockScreenMonitoring.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// A lock service the test reports through.
class ScriptedLockService final : public LockScreenMonitoring {
public:
    void startMonitoring() override { ++starts; }
    void stopMonitoring() override { ++stops; }
    void report(bool locked) { Q_EMIT lockStateChanged(locked); }

    int starts = 0;
    int stops = 0;
};

class LockScreenManagerTest : public ::testing::Test {
protected:
    void report(bool locked)
    {
        service.report(locked);
        clock.runUntilIdle();
    }

    struct State {
        bool locked;
        bool idle;
        bool operator==(const State&) const = default;
    };
    State state() const { return {manager.isLocked(), manager.isLockIdle()}; }

    ManualScheduler clock;
    ScriptedLockService service;
    LockScreenManager manager {service, clock, LockScreenManager::standardUnlockCollapseDelay};
};

TEST_F(LockScreenManagerTest, ALockIsAppliedAtOnceAndAnUnlockSettlesBeforeTheManagerIsIdleAgain)
{
    manager.startMonitoring();
    EXPECT_EQ(state(), (State {false, true}));
    report(true);
    EXPECT_EQ(state(), (State {true, false}));
    report(false);
    EXPECT_EQ(state(), (State {false, false}));
    clock.advance(0.8);
    EXPECT_FALSE(manager.isLockIdle());
    clock.advance(0.02);
    EXPECT_EQ(state(), (State {false, true}));
}

TEST_F(LockScreenManagerTest, AReportOfTheCurrentStateChangesNothing)
{
    manager.startMonitoring();
    QSignalSpy locked(&manager, &LockScreenManager::isLockedChanged);
    QSignalSpy idle(&manager, &LockScreenManager::isLockIdleChanged);
    report(false);
    report(true);
    report(true);
    EXPECT_EQ(locked.count(), 1);
    EXPECT_EQ(idle.count(), 1);
}

TEST_F(LockScreenManagerTest, ALockWhileAnUnlockSettlesCancelsTheSettling)
{
    manager.startMonitoring();
    report(true);
    report(false);
    clock.advance(0.5);
    report(true);
    clock.advance(5);
    EXPECT_EQ(state(), (State {true, false}));
}

TEST_F(LockScreenManagerTest, ReportsReachItOnlyWhileMonitoring)
{
    report(true);
    EXPECT_EQ(state(), (State {false, true}));

    manager.startMonitoring();
    manager.startMonitoring();
    EXPECT_EQ(service.starts, 1);
    report(true);
    report(false);
    manager.stopMonitoring();
    manager.stopMonitoring();
    EXPECT_EQ(service.stops, 1);
    // The settle step went with the stop, and the state stays where it was.
    clock.advance(5);
    report(true);
    EXPECT_EQ(state(), (State {false, false}));
}

} // namespace
} // namespace larkspire
