/*
 * Checks how LockScreenManager turns lock reports and session activity into flags, events and
 * sounds. A scripted service emits the reports, and the fixture's report() and reportActive() then
 * drain a ManualScheduler, so work the manager has queued is done before a test looks. Time passes
 * only when a test advances that clock, which makes the settling after an unlock exact to observe.
 * Events and sounds are collected in order, so a missing, extra or swapped one shows up.
 */
#include "Core/LockScreen/LockScreenManager.h"

#include "Foundation/ManualScheduler.h"
#include "Platform/LockScreenMonitoring.h"

#include "Support/InMemoryUserDefaults.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace larkspire {
namespace {

// A lock service the test reports through.
class ScriptedLockService final : public LockScreenMonitoring {
public:
    // Only counts: report() emits whether or not monitoring was started, so any filtering a test
    // sees is the manager's own work.
    void startMonitoring() override { ++starts; }
    void stopMonitoring() override { ++stops; }
    void report(bool locked) { Q_EMIT lockStateChanged(locked); }
    void reportActive(bool active) { Q_EMIT sessionActiveChanged(active); }

    int starts = 0;
    int stops = 0;
};

// Counts the sounds, in the order they were asked for.
class CountingLockSounds final : public LockScreenSoundPlaying {
public:
    void playLock() override { played.push_back("lock"); }
    void playUnlock() override { played.push_back("unlock"); }
    std::vector<std::string> played;
};

// A lock sound that lets the reports queued meanwhile run while it starts.
class ReentrantLockSounds final : public LockScreenSoundPlaying {
public:
    void playLock() override
    {
        played.push_back("lock");
        if (whileStarting) {
            // The callback is taken out of the member before it runs, so a playLock() reached from
            // inside it finds nothing to call and cannot recurse.
            std::exchange(whileStarting, nullptr)();
        }
    }
    void playUnlock() override { played.push_back("unlock"); }
    std::function<void()> whileStarting;
    std::vector<std::string> played;
};

// Keeps every event the manager reports.
Subscription recordLockScreenEvents(LockScreenManager& manager, std::vector<LockScreenEvent>& into)
{
    // An empty optional carries no event and is skipped. The vector is captured by reference, so
    // it must still exist whenever the manager reports.
    return manager.event.subscribe(&manager, [&into](const std::optional<LockScreenEvent>& event) {
        if (event) {
            into.push_back(*event);
        }
    });
}

class LockScreenManagerTest : public ::testing::Test {
protected:
    LockScreenManagerTest()
    {
        // Done in the constructor's body because the sounds, the subscription and the event list
        // are declared after the manager and exist only by now.
        manager.setSoundPlayer(&sounds);
        events = recordLockScreenEvents(manager, seenEvents);
    }

    void report(bool locked)
    {
        service.report(locked);
        clock.runUntilIdle();
    }
    void reportActive(bool active)
    {
        service.reportActive(active);
        clock.runUntilIdle();
    }

    struct Flags {
        bool locked;
        bool preparing;
        bool idle;
        bool operator==(const Flags&) const = default;
    };
    Flags flags() const { return {manager.isLocked(), manager.isPreparingLock(), manager.isLockIdle()}; }

    // Leaves out the preparing flag, for the tests in which the session never resigns.
    struct State {
        bool locked;
        bool idle;
        bool operator==(const State&) const = default;
    };
    State state() const { return {manager.isLocked(), manager.isLockIdle()}; }

    ManualScheduler clock;
    ScriptedLockService service;
    testing::InMemoryUserDefaults defaults;
    // Takes references to the service, the clock and the defaults, which therefore have to be
    // declared above it.
    LockScreenManager manager {service, clock, defaults, LockScreenManager::standardUnlockCollapseDelay};
    CountingLockSounds sounds;
    Subscription events;
    std::vector<LockScreenEvent> seenEvents;
};

TEST_F(LockScreenManagerTest, ALockIsAppliedAtOnceAndAnUnlockSettlesBeforeTheManagerIsIdleAgain)
{
    manager.startMonitoring();
    EXPECT_EQ(state(), (State {false, true}));
    report(true);
    EXPECT_EQ(state(), (State {true, false}));
    report(false);
    EXPECT_EQ(state(), (State {false, false}));
    // The two steps bracket the settle delay: at 0.8 seconds the manager is still settling, at
    // 0.82 it is idle.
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
    // Matches the initial unlocked state and so signals nothing. The first lock then changes both
    // flags once, and the second adds nothing, which leaves one signal each.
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
    // Short of the settle delay, so the unlock is still pending when the next lock comes. The five
    // seconds after it would let a settling that was not cancelled show as an idle manager or a
    // stopped event.
    clock.advance(0.5);
    report(true);
    clock.advance(5);
    EXPECT_EQ(state(), (State {true, false}));
    // No stop for the cancelled unlock, and the lock is reported again.
    EXPECT_EQ(seenEvents, (std::vector {LockScreenEvent::started, LockScreenEvent::started}));
}

TEST_F(LockScreenManagerTest, ReportsReachItOnlyWhileMonitoring)
{
    report(true);
    EXPECT_EQ(state(), (State {false, true}));

    manager.startMonitoring();
    // A repeated start or stop must not reach the service again, hence the counts of one.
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
    // Not locked, because the last report came after the stop; not idle, because the unlock never
    // finished settling.
    EXPECT_EQ(state(), (State {false, false}));
}

TEST_F(LockScreenManagerTest, ALockStartsAndASettledUnlockStopsWithOneSoundEach)
{
    manager.startMonitoring();
    report(true);
    EXPECT_EQ(seenEvents, (std::vector {LockScreenEvent::started}));
    // The repeats of both reports add neither an event nor a sound. The stopped event comes only
    // once the delay has passed.
    report(true);
    report(false);
    report(false);
    EXPECT_EQ(seenEvents, (std::vector {LockScreenEvent::started}));
    clock.advance(LockScreenManager::standardUnlockCollapseDelay);
    EXPECT_EQ(seenEvents, (std::vector {LockScreenEvent::started, LockScreenEvent::stopped}));
    EXPECT_EQ(sounds.played, (std::vector<std::string> {"lock", "unlock"}));
}

// The sound switch is read straight from the defaults: no value at all counts as on.
// One lock reaches the manager from several places; an unlock follows at once.
TEST_F(LockScreenManagerTest, ReportsArrivingWhileTheLockSoundStartsAreJudgedByTheNewState)
{
    ReentrantLockSounds reentrant;
    manager.setSoundPlayer(&reentrant);
    manager.startMonitoring();
    // Runs inside playLock(), and so inside the outer runUntilIdle(). The manager must already
    // count as locked at that point: the two locks are then repeats and the unlock is a real
    // change, which gives "lock", "unlock" and no second "lock".
    reentrant.whileStarting = [this] {
        service.report(true);
        service.report(true);
        service.report(false);
        clock.runUntilIdle();
    };
    report(true);
    EXPECT_EQ(reentrant.played, (std::vector<std::string> {"lock", "unlock"}));
    EXPECT_FALSE(manager.isLocked()) << "the unlock that came while the lock sound started was dropped";
    clock.advance(LockScreenManager::standardUnlockCollapseDelay);
    EXPECT_TRUE(manager.isLockIdle());
    EXPECT_EQ(seenEvents.back(), LockScreenEvent::stopped);
}

TEST_F(LockScreenManagerTest, TheSoundSwitchSilencesTheSoundsButNotTheFlags)
{
    struct Case {
        const char* name;
        QVariant stored;
        bool plays;
    };
    for (const Case& row : {Case {"absent", QVariant(), true}, Case {"true", true, true}, Case {"false", false, false},
             Case {"a string the defaults read as true", QStringLiteral("YES"), true},
             Case {"a string the defaults read as false", QStringLiteral("NO"), false}}) {
        sounds.played.clear();
        // An invalid variant stands for no stored value, so the key is removed instead of being
        // written.
        if (row.stored.isValid()) {
            defaults.setValue(QStringLiteral("isLockScreenSoundEnabled"), row.stored);
        } else {
            defaults.removeValue(QStringLiteral("isLockScreenSoundEnabled"));
        }
        // From the second row on the manager is already monitoring, and this call changes nothing.
        manager.startMonitoring();
        report(true);
        EXPECT_TRUE(manager.isLocked()) << row.name;
        report(false);
        // Longer than the settle delay, so the next row starts from an idle, unlocked manager.
        clock.advance(1);
        EXPECT_EQ(sounds.played.size(), row.plays ? 2U : 0U) << row.name;
    }
}

TEST_F(LockScreenManagerTest, TheSessionResigningAndBecomingActiveFollowsTheStateTable)
{
    struct Step {
        const char* action;
        // In the order locked, preparing, idle: {false, true, false} after "resign" means that a
        // lock is expected but has not come yet.
        Flags after;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<LockScreenEvent> events;
        std::vector<std::string> sounds;
    };
    // The unlock sound belongs to the unlock report and the stopped event to the end of the
    // settling. That is why the row that resigns within the delay expects "lock" and "unlock" but
    // only a started event.
    const std::vector<Case> cases {
        {"resign while idle prepares a lock, which the lock then ends",
            {{"resign", {false, true, false}}, {"lock", {true, false, false}}}, {LockScreenEvent::started}, {"lock"}},
        {"becoming active again ends the preparing",
            {{"resign", {false, true, false}}, {"active", {false, false, true}}}, {}, {}},
        {"resign while locked changes nothing", {{"lock", {true, false, false}}, {"resign", {true, false, false}}},
            {LockScreenEvent::started}, {"lock"}},
        // Back at its locker, the session stays locked until the service reports the unlock.
        {"becoming active while locked keeps the lock until the unlock",
            {{"lock", {true, false, false}}, {"active", {true, false, false}}, {"unlock", {false, false, false}},
                {"settle", {false, false, true}}},
            {LockScreenEvent::started, LockScreenEvent::stopped}, {"lock", "unlock"}},
        {"resign within the settle delay cancels the stop; becoming active makes it idle",
            {{"lock", {true, false, false}}, {"unlock", {false, false, false}}, {"resign", {false, true, false}},
                {"active", {false, false, true}}, {"settle", {false, false, true}}},
            {LockScreenEvent::started}, {"lock", "unlock"}},
        {"becoming active while idle changes nothing", {{"active", {false, false, true}}}, {}, {}},
    };
    for (const Case& row : cases) {
        // A new manager for each row, so no state carries over, although the service and the clock
        // are the fixture's.
        LockScreenManager fresh {service, clock, defaults, LockScreenManager::standardUnlockCollapseDelay};
        CountingLockSounds played;
        fresh.setSoundPlayer(&played);
        std::vector<LockScreenEvent> seen;
        const Subscription subscription = recordLockScreenEvents(fresh, seen);
        // Both managers listen to the same service; this keeps the fixture's one out of the
        // reports meant for the fresh one.
        manager.stopMonitoring();
        fresh.startMonitoring();
        for (const Step& step : row.steps) {
            // A std::string, so that the comparisons below look at the text and not at pointers.
            const std::string action = step.action;
            if (action == "lock" || action == "unlock") {
                report(action == "lock");
            } else if (action == "resign" || action == "active") {
                reportActive(action == "active");
            } else {
                // Any other action counts as "settle", so a misspelt name in the table would only
                // advance the clock.
                clock.advance(LockScreenManager::standardUnlockCollapseDelay);
            }
            const Flags now {fresh.isLocked(), fresh.isPreparingLock(), fresh.isLockIdle()};
            EXPECT_EQ(now, step.after) << row.name << ", after " << step.action;
        }
        // Well past the delay, so a stop that should have been cancelled would still end up in the
        // seen events.
        clock.advance(5);
        EXPECT_EQ(seen, row.events) << row.name;
        EXPECT_EQ(played.played, row.sounds) << row.name;
    }
}

} // namespace
} // namespace larkspire
