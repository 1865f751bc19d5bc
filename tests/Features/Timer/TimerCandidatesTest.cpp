/*
 * Checks what the Clock timer and the local timer suggest to the candidates service, and what
 * happens when a suggestion's action is chosen. Clock snapshots are handed to the test's monitor,
 * while local countdowns run in real time; the recorder then shows what was submitted and removed.
 * Actions travel the other way, through the coordinator to the application activator or the local
 * timer.
 */
#include "Core/Events/NotchEventCoordinator.h"
#include "Features/Timer/LocalTimerViewModel.h"
#include "Features/Timer/TimerViewModel.h"

#include "TimerTestContainer.h"

#include "Support/RecordingCandidates.h"
#include "Support/RecordingOpeners.h"

#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

class TimerCandidatesTest : public ::testing::Test {
protected:
    TimerCandidatesTest()
    {
        // The recorder goes in before the coordinator is asked for and monitoring starts, so
        // neither begins without it.
        setup.container.featureServices().candidates = &candidates;
        setup.container.notchEventCoordinator();
        setup.timer().timerViewModel()->startMonitoring();
    }

    // The services own the recorder, and the caller's pointer is set to it as a side effect. That
    // pointer is captured by reference, so it has to outlive the factory's call.
    static TimerPlatformFactory platformRecording(testing::RecordingApplicationActivator*& activator)
    {
        return [&activator] {
            TimerPlatformServices services = TimerPlatformServices::inactive();
            auto recording = std::make_unique<testing::RecordingApplicationActivator>();
            activator = recording.get();
            services.activator = std::move(recording);
            return services;
        };
    }
    LocalTimerViewModel& local() { return *setup.timer().localTimerViewModel(); }
    // Only the module is filled in, which with the action's name is enough for the coordinator to
    // choose what to do.
    CandidateEvent timerCandidate() const
    {
        CandidateEvent candidate;
        candidate.module = ModuleID::timer;
        return candidate;
    }

    // The container is given this object's address, so it is declared first and destroyed last.
    testing::RecordingCandidates candidates;
    // Has to stand above setup: below it, the nullptr initialiser would run later and could wipe
    // out what the factory stored.
    testing::RecordingApplicationActivator* activator = nullptr;
    testing::TimerTestContainer setup {platformRecording(activator)};
};

// A paused Clock timer with this much left, and the suggestion it gives.
struct ClockTimerSuggestion {
    // In seconds, with fractions.
    double remaining;
    EventKind kind;
    double priority;
    OverrideClass overrideClass;
    const char* title;
};

TEST_F(TimerCandidatesTest, TheClockTimerSuggestsItsTimeLeftUrgentlyInItsLastThirtySeconds)
{
    // The limit is applied to the exact time: 30.4 is still above 30 and keeps the calm form,
    // while 30 itself is already urgent. The calm title rounds up, 30.4 to 00:31, and the urgent
    // one rounds down, 12.7 to 12.
    const ClockTimerSuggestion rows[] = {
        {120, EventKind::observation, 68, OverrideClass::medium, "Timer \u00b7 02:00"},
        {30.4, EventKind::observation, 68, OverrideClass::medium, "Timer \u00b7 00:31"},
        {30, EventKind::milestone, 95, OverrideClass::critical, "Timer ends in 30 sec"},
        {12.7, EventKind::milestone, 95, OverrideClass::critical, "Timer ends in 12 sec"},
    };
    for (const ClockTimerSuggestion& row : rows) {
        // Emptied for each row, so the single entry below belongs to this delivery.
        candidates.submitted.clear();
        // Paused long ago: the paused time left counts, not the end.
        const ClockTimerSnapshot snapshot
            = testing::pausedClockTimer(QDateTime::currentDateTimeUtc().addSecs(-3600), row.remaining);
        setup.monitor->deliver(snapshot);
        ASSERT_EQ(candidates.submitted.size(), 1) << row.title;
        const CandidateEvent& shown = candidates.submitted.front();
        EXPECT_EQ(shown.module, ModuleID::timer);
        EXPECT_EQ(shown.kind, row.kind) << row.title;
        EXPECT_EQ(shown.deterministicPriority, row.priority) << row.title;
        EXPECT_EQ(shown.overrideClass, row.overrideClass) << row.title;
        EXPECT_EQ(shown.title, QString::fromUtf8(row.title));
        EXPECT_EQ(shown.detail, QStringLiteral("Tea"));
        // The extra parentheses keep the macro from taking the commas inside the braces as its
        // own.
        EXPECT_EQ(shown.action, (CandidateAction {QStringLiteral("open_clock"), QStringLiteral("Open Clock"), false}));
        EXPECT_EQ(shown.contentHash, u"timer." + snapshot.fingerprint);
        // The suggestion lapses 15 seconds after it was made, however long the timer still has.
        EXPECT_EQ(shown.createdAt.secsTo(*shown.expiresAt), 15);
    }

    candidates.submitted.clear();
    setup.monitor->deliver(std::nullopt);
    EXPECT_TRUE(candidates.submitted.isEmpty());
    // The list was not emptied since the start, so this single entry also shows that the four
    // deliveries above removed nothing.
    EXPECT_EQ(candidates.removed, QList<ModuleID> {ModuleID::timer});
    // A timer whose end has passed leaves nothing to suggest.
    setup.monitor->deliver(testing::runningClockTimer(QDateTime::currentDateTimeUtc().addSecs(-5)));
    EXPECT_TRUE(candidates.submitted.isEmpty());
    EXPECT_EQ(candidates.removed.size(), 2);
}

TEST_F(TimerCandidatesTest, OpenClockOnATimerSuggestionOpensTheClockAndOnAnotherModuleNothing)
{
    NotchEventCoordinator& coordinator = setup.container.notchEventCoordinator();
    // Same action name, other module: the name alone must not open the Clock. It goes first, while
    // the list of opened applications is still empty.
    CandidateEvent battery = timerCandidate();
    battery.module = ModuleID::battery;
    coordinator.handleCandidateAction(QStringLiteral("open_clock"), battery);
    EXPECT_TRUE(activator->opened.isEmpty());
    coordinator.handleCandidateAction(QStringLiteral("open_clock"), timerCandidate());
    EXPECT_EQ(activator->opened, QStringList {QStringLiteral("com.apple.clock")});
}

TEST_F(TimerCandidatesTest, ALocalTimerThatRunsDownSuggestsItsRestartAndACancelledOneNothing)
{
    setup.container.settingsViewModel().mediaAndFiles().isTimerSoundEnabled.set(false);
    // A full minute cannot run out before the stop, so this countdown counts as cancelled.
    local().start(0, 1, 0);
    local().stop();
    EXPECT_TRUE(candidates.submitted.isEmpty());

    local().start(0, 0, 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !candidates.submitted.isEmpty(); }, 3000));
    ASSERT_EQ(candidates.submitted.size(), 1);
    // Copied, because it is handed back below as the suggestion whose action was chosen.
    const CandidateEvent finished = candidates.submitted.front();
    EXPECT_EQ(finished.module, ModuleID::timer);
    EXPECT_EQ(finished.kind, EventKind::milestone);
    EXPECT_EQ(finished.deterministicPriority, 100);
    EXPECT_EQ(finished.overrideClass, OverrideClass::critical);
    EXPECT_EQ(finished.title, QStringLiteral("Timer finished"));
    EXPECT_FALSE(finished.detail.has_value());
    EXPECT_EQ(
        finished.action, (CandidateAction {QStringLiteral("restart_local_timer"), QStringLiteral("Restart"), false}));
    EXPECT_EQ(finished.contentHash, QStringLiteral("local-timer.finished.1"));
    // Four times as long as a Clock suggestion's 15 seconds.
    EXPECT_EQ(finished.createdAt.secsTo(*finished.expiresAt), 60);

    // Drops removals from the steps above, so that the one expected below comes from the restart.
    candidates.removed.clear();
    setup.container.notchEventCoordinator().handleCandidateAction(QStringLiteral("restart_local_timer"), finished);
    EXPECT_EQ(local().state.value(), LocalTimerState::running);
    EXPECT_EQ(candidates.removed, QList<ModuleID> {ModuleID::timer});
    // Stopped before the restarted second runs out; the count of one shows that neither the
    // restart nor the stop suggested anything.
    local().stop();
    EXPECT_EQ(candidates.submitted.size(), 1);
}

} // namespace
} // namespace larkspire
