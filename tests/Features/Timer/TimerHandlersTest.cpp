/*
 * Checks when the Clock timer, the local timer and the finished item hold a place in the notch,
 * and which sizes and outlines they ask for. Snapshots go in through the test's monitor, local
 * countdowns through the view model, and settings and the frontmost application are changed
 * directly; the engine's list of live activities then gives the answer. Coordinator and monitoring
 * are started in the fixture's constructor, before any snapshot is delivered. Most answers are
 * read right after the step that causes them, without a wait.
 */
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Features/Timer/LocalTimerViewModel.h"
#include "Features/Timer/NotchLocalTimerEventsHandler.h"
#include "Features/Timer/NotchTimerEventsHandler.h"
#include "Features/Timer/TimerFinishedNotchContent.h"
#include "Features/Timer/TimerNotchContent.h"
#include "Features/Timer/TimerViewModel.h"
#include "Platform/ActiveApplicationSource.h"

#include "TimerTestContainer.h"

#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// The frontmost application as the test sets it.
class SetActiveApplications final : public ActiveApplicationSource {
public:
    // Keeps a reference, not a copy, so a test changes the frontmost application by assigning to
    // its own variable, which has to outlive this source.
    explicit SetActiveApplications(std::optional<QString>& id) : id_(id) { }
    std::optional<ActiveApplication> activeApplication() override
    {
        // No id stands for no active application at all, not for one without a name.
        if (!id_) {
            return std::nullopt;
        }
        return ActiveApplication {.processId = std::nullopt, .applicationId = id_, .name = std::nullopt, .window = 1};
    }
    bool activate(quint32) override { return false; }

private:
    std::optional<QString>& id_;
};

class TimerHandlersTest : public ::testing::Test {
protected:
    TimerHandlersTest()
    {
        setup.container.notchEventCoordinator();
        setup.timer().timerViewModel()->startMonitoring();
    }

    // Static, as it is called while the fixture's members are still being initialised. The
    // variable is captured by reference so that later changes reach the source.
    static TimerPlatformFactory platformWith(std::optional<QString>& frontmost)
    {
        return [&frontmost] {
            TimerPlatformServices services = TimerPlatformServices::inactive();
            services.activeApplications = std::make_unique<SetActiveApplications>(frontmost);
            return services;
        };
    }

    TimerViewModel& clock() { return *setup.timer().timerViewModel(); }
    LocalTimerViewModel& local() { return *setup.timer().localTimerViewModel(); }
    MediaAndFilesSettingsStore& media() { return setup.container.settingsViewModel().mediaAndFiles(); }
    ApplicationSettingsStore& application() { return setup.container.settingsViewModel().application(); }
    // Both forms have 120 seconds left: the paused one carries them as its remaining time, the
    // running one as an end two minutes from now.
    void deliverClock(bool paused)
    {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        setup.monitor->deliver(
            paused ? testing::pausedClockTimer(now, 120) : testing::runningClockTimer(now.addSecs(120)));
    }
    bool shows(const QString& id) { return setup.liveActivityIDs().contains(id); }

    // Declared above setup, whose platform keeps a reference to it until it is destroyed.
    std::optional<QString> frontmost;
    testing::TimerTestContainer setup {platformWith(frontmost)};
};

TEST_F(TimerHandlersTest, TheTwoTimersShareTheNotchAsTheirTableSays)
{
    const QString clockID = TimerNotchContent::clockContentID();
    const QString localID = TimerNotchContent::localContentID();
    // An empty clockPaused means that there is no Clock timer.
    struct SharingCase {
        std::optional<bool> clockPaused;
        bool localShownWhenStarted;
        bool clockShownOnEvent;
    };
    // Without a Clock timer the local one shows; beside a paused one both show; a running one
    // keeps the local timer out.
    const SharingCase cases[] = {{std::nullopt, true, false}, {true, true, true}, {false, false, true}};
    for (const SharingCase& c : cases) {
        // Clears both timers, so that no row inherits the items of the row before.
        local().stop();
        setup.monitor->deliver(std::nullopt);
        ASSERT_FALSE(shows(clockID));
        if (c.clockPaused) {
            deliverClock(*c.clockPaused);
        }
        // Read before the local timer starts, when a Clock event may still show its item.
        EXPECT_EQ(shows(clockID), c.clockShownOnEvent);
        local().start(0, 5, 0);
        EXPECT_EQ(shows(localID), c.localShownWhenStarted);
        // A Clock event while the local timer is in use changes nothing.
        setup.container.notchViewModel().send(NotchState::hideLiveActivity(clockID));
        if (c.clockPaused) {
            deliverClock(*c.clockPaused);
        }
        EXPECT_FALSE(shows(clockID));
        local().pause();
        // Pausing neither brings the local item in nor takes it out.
        EXPECT_EQ(shows(localID), c.localShownWhenStarted);
        local().stop();
        EXPECT_FALSE(shows(localID));
    }
}

TEST_F(TimerHandlersTest, TheSwitchAndTheClockAppInFrontKeepTheClockTimerOut)
{
    const QString clockID = TimerNotchContent::clockContentID();
    // No snapshot: nothing is sent, not even a hide.
    setup.timer().timerHandler()->handleTimer(TimerEvent::started);
    // Looks at the queue itself, since a needless hide would leave the list of activities
    // unchanged.
    EXPECT_TRUE(setup.engine().queuedCommands().empty());
    deliverClock(false);
    EXPECT_TRUE(shows(clockID));

    // The switch acts at once in both directions. Turning it on needs no new snapshot, so the last
    // one is still known.
    media().isTimerLiveActivityEnabled.set(false);
    EXPECT_FALSE(shows(clockID));
    deliverClock(false);
    EXPECT_FALSE(shows(clockID));
    media().isTimerLiveActivityEnabled.set(true);
    EXPECT_TRUE(shows(clockID));

    frontmost = QStringLiteral("com.apple.clock");
    // Assigning to the variable notifies nobody; the new snapshot makes the handler look at the
    // frontmost application.
    deliverClock(false);
    EXPECT_TRUE(shows(clockID)) << "close-at-focus is off";
    application().isCloseAtFocusLiveActivityEnabled.set(true);
    deliverClock(false);
    EXPECT_FALSE(shows(clockID));
    // Another application coming forward brings it back within the second's poll.
    frontmost = QStringLiteral("org.gnome.Nautilus");
    // No snapshot is delivered this time, so the return has to come from the handler itself. The
    // timer's 120 seconds far outlast the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(clockID); }, 3000));
    setup.monitor->deliver(std::nullopt);
    EXPECT_FALSE(shows(clockID));
}

TEST_F(TimerHandlersTest, TheClockItemsOutlineFollowsTheStrokeSettingAndTheLocalOneStaysOrange)
{
    deliverClock(false);
    local().start(0, 9, 59);
    // Both items are built here rather than taken from the engine. The local one gets no settings,
    // which is why the stroke setting cannot touch its colour.
    const TimerNotchContent clockItem(TimerNotchContent::clockContentID(), TimerSource::system(clock()), setup.defaults,
        &setup.container.settingsViewModel(), [] { });
    const TimerNotchContent localItem(
        TimerNotchContent::localContentID(), TimerSource::local(local()), setup.defaults, nullptr);
    QColor orange = TimerNotchContent::orange;
    // QColor rounds its components when it stores them, so the expected colour goes through the
    // same setter instead of being compared as a bare 0.3.
    orange.setAlphaF(0.3F);
    EXPECT_EQ(clockItem.strokeColor(), orange);
    application().isDefaultActivityStrokeEnabled.set(true);
    EXPECT_EQ(clockItem.strokeColor(), QColor::fromRgbF(1, 1, 1, 0.2F));
    EXPECT_EQ(localItem.strokeColor(), orange);
    // Only the Clock item was given a callback, and it alone offers a window link.
    EXPECT_TRUE(static_cast<bool>(clockItem.windowLink()));
    EXPECT_FALSE(static_cast<bool>(localItem.windowLink()));

    // Arguments are the bare notch's width and height. At 9:59 the item adds 110 to the width, and
    // expanded it adds 170 and 60.
    EXPECT_EQ(localItem.size(200, 32), QSizeF(310, 32));
    EXPECT_EQ(localItem.dynamicIslandSize(200, 32), QSizeF(260, 32));
    EXPECT_EQ(localItem.expandedSize(200, 32), QSizeF(370, 92));
    EXPECT_EQ(localItem.expandedDynamicIslandSize(200, 32), QSizeF(425, 82));
    EXPECT_EQ(localItem.expandedCornerRadius(10), (NotchCornerRadii {20, 38}));
    EXPECT_EQ(localItem.priority(), 7);
    local().start(2, 0, 0);
    // The same item at two hours: 370 instead of 310, so the width follows the timer and is worked
    // out on each call.
    EXPECT_EQ(localItem.size(200, 32), QSizeF(370, 32));
}

TEST_F(TimerHandlersTest, TheEndShowsTheFinishedItemUntilItIsClosedOrRestarted)
{
    media().isTimerSoundEnabled.set(false);
    local().startPomodoro(LocalTimerViewModel::PomodoroPhase::work);
    // Called directly, to spare the test the length of a work phase.
    local().onTimerFinished();
    // The return type is spelled out because nullptr and the item's pointer would otherwise be
    // deduced as two different types.
    const auto finished = [this]() -> const TimerFinishedNotchContent* {
        for (const NotchContentPointer& item : setup.engine().activeLiveActivities()) {
            if (const auto* content = dynamic_cast<const TimerFinishedNotchContent*>(item.get())) {
                return content;
            }
        }
        return nullptr;
    };
    ASSERT_NE(finished(), nullptr);
    EXPECT_FALSE(finished()->isExpandable());
    EXPECT_FALSE(finished()->isRestorable());
    // As it cannot be expanded, its ordinary size is already the expanded one: 200 + 130 by 32 +
    // 60.
    EXPECT_EQ(finished()->size(200, 32), finished()->expandedSize(200, 32));
    EXPECT_EQ(finished()->size(200, 32), QSizeF(330, 92));
    EXPECT_EQ(finished()->dynamicIslandSize(200, 32), QSizeF(385, 82));
    finished()->actions().dismiss();
    EXPECT_EQ(finished(), nullptr);

    // Leaves the Pomodoro, so that what follows is an ordinary countdown that reaches its end by
    // itself.
    local().stop();
    local().start(0, 0, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished() != nullptr; }, 3000));
    EXPECT_EQ(finished()->actions().title(), QStringLiteral("Timer finished"));
    // The finished item takes the countdown's place rather than standing beside it.
    EXPECT_FALSE(shows(TimerNotchContent::localContentID()));
    finished()->actions().restart();
    // Restarting swaps the two back within the call: the finished item goes, the countdown runs
    // and its own item returns.
    EXPECT_EQ(finished(), nullptr);
    EXPECT_EQ(local().state.value(), LocalTimerState::running);
    EXPECT_TRUE(shows(TimerNotchContent::localContentID()));
}

} // namespace
} // namespace larkspire
