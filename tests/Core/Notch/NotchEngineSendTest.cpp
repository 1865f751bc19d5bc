/*
 * Follows single commands through the engine: what changes at once in the stack, what waits in the
 * queue and what reaches the screen. A typical test shows one or two items, plays the queue,
 * empties the record and then sends the command under study, so the record holds only its effects.
 * Checks made before playQueue() concern the immediate part, and those after it the settled
 * screen. The last group sends commands that match nothing and expects silence.
 */
#include "Core/Notch/NotchContentPriority.h"
#include "NotchEngineFixture.h"

using namespace larkspire;
using namespace larkspire::testing;

namespace {

// A feature item whose priority follows the user's override, read at every sort.
class TimerContent final : public NotchContentProtocol {
public:
    // Keeps a reference, so the store must outlive the item. In the fixture it also outlives the
    // engine that holds the item.
    explicit TimerContent(const UserDefaults& defaults) : defaults_(defaults) { }
    QString id() const override { return QStringLiteral("clock.timer"); }
    int priority() const override
    {
        // Nothing is cached, so a changed override alters this answer without a new show. The
        // engine still has to be told to sort again.
        return NotchContentPriority::resolvedValue(NotchContentPriority::Key::timer, defaults_);
    }
    QSizeF size(double w, double h) const override { return {w + 60, h}; }
    NotchViewDescription makeView() const override { return {}; }

private:
    const UserDefaults& defaults_;
};

using Changes = std::vector<std::string>;

const QString a = QStringLiteral("a");
const QString b = QStringLiteral("b");

} // namespace

class NotchEngineSend : public NotchEngineFixture { };

TEST_F(NotchEngineSend, ShowOfTheItemOnScreenRefreshesInPlace)
{
    showLive(item(a, 5));
    playQueue();
    takeChanges();
    const NotchContentPointer newer = item(a, 5, {.revision = 2});
    showLive(newer);
    // A refresh publishes twice, first with the old token and then with a new one. Both happen
    // inside send(), with no queue to play.
    EXPECT_EQ(takeChanges(), (Changes {"a/-@update", "a/-*@update"}));
    // Compares pointers, so keeping the old object with the same id would fail.
    EXPECT_EQ(engine->notchModel().liveActivityContent, newer);
    EXPECT_TRUE(engine->queuedCommands().empty());
    EXPECT_FALSE(engine->isProcessingQueue());
}

TEST_F(NotchEngineSend, LowerPriorityShowIsQueuedAndChangesNothingOnScreen)
{
    showLive(item(a, 5));
    playQueue();
    takeChanges();
    showLive(item(b, 1));
    // The stack takes the new item at once, before the queued command has played.
    EXPECT_EQ(stackIDs(), (QStringList {a, b}));
    EXPECT_TRUE(engine->isProcessingQueue());
    playQueue();
    // The played command sets the top activity again, without animation.
    EXPECT_EQ(takeChanges(), (Changes {"a/-@none", "a/-*@none"}));
}

TEST_F(NotchEngineSend, HideOfAnActivityOffScreenLeavesTheStackOnly)
{
    showLive(item(a, 5));
    playQueue();
    showLive(item(b, 1));
    showLive(item(b, 1, {.revision = 2})); // still queued
    // The first show of this item has already been taken from the queue and is being played, so
    // only the second one waits. Hiding must remove that one too, or it would still be played for
    // an activity that has left the stack.
    ASSERT_EQ(engine->queuedCommands().size(), 1u);
    send(NotchState::hideLiveActivity(b));
    EXPECT_EQ(stackIDs(), QStringList {a});
    EXPECT_TRUE(engine->queuedCommands().empty());
}

TEST_F(NotchEngineSend, SecondItemWithTheSameStackIDReplacesTheFirst)
{
    showLive(item(QStringLiteral("onboarding.first"), 10004, {.stackID = QStringLiteral("onboarding")}));
    showLive(item(QStringLiteral("onboarding.second"), 10004, {.stackID = QStringLiteral("onboarding")}));
    playQueue();
    EXPECT_EQ(stackIDs(), QStringList {QStringLiteral("onboarding.second")});
    // Names the item that was replaced. The hide goes by id and not by the shared stack id, so the
    // second item stays.
    send(NotchState::hideLiveActivity(QStringLiteral("onboarding.first")));
    playQueue();
    EXPECT_EQ(stackIDs(), QStringList {QStringLiteral("onboarding.second")});
    EXPECT_EQ(screen(), "onboarding.second/-");
}

TEST_F(NotchEngineSend, TemporaryShowsForTheSameNewIDMergeInTheQueue)
{
    showLive(item(a, 5)); // keeps the queue busy
    const NotchContentPointer second = item(QStringLiteral("hud.system"), 0, {.revision = 2});
    showTemporary(item(QStringLiteral("hud.system"), 0, {.revision = 1}), 1);
    showTemporary(second, 4);
    // The later show takes over the waiting command, content and duration alike: one command
    // remains, with 4 instead of 1.
    ASSERT_EQ(engine->queuedCommands().size(), 1u);
    EXPECT_EQ(engine->queuedCommands().front().content(), second);
    EXPECT_EQ(engine->queuedCommands().front().duration(), 4);
}

TEST_F(NotchEngineSend, OnAnIdleEngineTheSecondTemporaryShowRefreshesTheFirst)
{
    const QString hud = QStringLiteral("hud.system");
    showTemporary(item(hud, 0, {.revision = 1}), 1);
    showTemporary(item(hud, 0, {.revision = 2}), 4);
    EXPECT_EQ(engine->queuedCommands().size(), 1u); // the first was taken out at once
    playQueue();
    // The first show clears the screen and then brings in the notification. By the time the second
    // is played its id is already on screen, so it refreshes in place and publishes twice, the new
    // token coming last.
    EXPECT_EQ(
        takeChanges(), (Changes {"-/-@hide", "-/hud.system@show", "-/hud.system@update", "-/hud.system*@update"}));
    EXPECT_EQ(engine->currentTemporaryNotificationDuration(), 4);
}

TEST_F(NotchEngineSend, BoostBeatsPriorityUntilItsActivityIsHidden)
{
    showLive(item(a, 9));
    showLive(item(b, 1));
    // With the boost, priority 1 wins over 9. The queue is not played here, because the question
    // is answered from the stack and not from the screen.
    engine->setPresentationBoostID(b);
    EXPECT_EQ(engine->highestPriorityVisibleActivity()->id(), b);
    send(NotchState::hideLiveActivity(b));
    // Hiding the boosted activity also clears the boost; otherwise an old id would be left to
    // favour a later show.
    EXPECT_FALSE(engine->presentationBoostID());
    EXPECT_EQ(engine->highestPriorityVisibleActivity()->id(), a);
}

TEST_F(NotchEngineSend, ShowOfADismissedActivityMakesItVisibleAgain)
{
    showLive(item(a, 9));
    showLive(item(b, 1));
    playQueue();
    // Dismissing the top activity lets the next one through, even though its priority is only 1
    // against 9.
    engine->dismissActiveContent();
    playQueue();
    EXPECT_EQ(screen(), "b/-");
    showLive(item(a, 9, {.revision = 2}));
    // The dismissal is lifted as soon as the show is sent, before the queue has played.
    EXPECT_FALSE(engine->dismissedLiveActivityIDs().contains(a));
    playQueue();
    EXPECT_EQ(screen(), "a/-");
}

TEST_F(NotchEngineSend, PriorityRefreshFollowsTheOverrides)
{
    showLive(std::make_shared<TimerContent>(defaults)); // 7
    // 8 beats the timer's default of 7, so this item holds the screen until the override changes.
    showLive(item(QStringLiteral("nowPlaying"), 8));
    playQueue();
    ASSERT_EQ(screen(), "nowPlaying/-");
    showTemporary(item(QStringLiteral("hud.system")), 1);
    playQueue();

    defaults.setValue(NotchContentPriority::overridesKey(), QVariantMap {{QStringLiteral("timer"), 12}});
    engine->refreshLiveActivityPriorities();
    // With the override the timer has 12 against 8, so the stack is sorted anew at once, while the
    // notification still covers the screen.
    EXPECT_EQ(stackIDs(), (QStringList {QStringLiteral("clock.timer"), QStringLiteral("nowPlaying")}));
    EXPECT_TRUE(engine->queuedCommands().empty()); // chosen when the notification ends
    EXPECT_FALSE(engine->isProcessingQueue());

    // The notification lasts one second. When it ends, the top of the sorted stack is picked,
    // which is now the timer.
    clock.advance(1);
    playQueue();
    EXPECT_EQ(screen(), "clock.timer/-");
    // An empty dictionary puts the timer back to 7, below 8. No notification is up this time, so
    // the refresh itself brings about the change on screen.
    defaults.setValue(NotchContentPriority::overridesKey(), QVariantMap {});
    engine->refreshLiveActivityPriorities();
    playQueue();
    EXPECT_EQ(screen(), "nowPlaying/-");
}

struct UnknownIDCase {
    const char* name;
    NotchState command;
};

class NotchEngineUnknownIDs : public NotchEngineFixture, public ::testing::WithParamInterface<UnknownIDCase> { };

TEST_P(NotchEngineUnknownIDs, ChangeNothing)
{
    showLive(item(a, 5));
    showLive(item(b, 1));
    // Thirty seconds keep the notification up through both calls of playQueue(), which may move
    // the clock.
    showTemporary(item(QStringLiteral("hud.system")), 30);
    playQueue();
    takeChanges();
    send(GetParam().command);
    playQueue();
    // Not even a repeated model may be published: an unmatched command must leave no entry in the
    // record.
    EXPECT_TRUE(takeChanges().empty());
    EXPECT_EQ(stackIDs(), (QStringList {a, b}));
    EXPECT_EQ(screen(), "-/hud.system");
}

// Besides unknown ids, the cases cover an empty id, shows without content, which must not clear
// the notification on screen, and a collapse with nothing expanded.
INSTANTIATE_TEST_SUITE_P(Commands, NotchEngineUnknownIDs,
    ::testing::Values(UnknownIDCase {"HideLive", NotchState::hideLiveActivity(QStringLiteral("nope"))},
        UnknownIDCase {"DismissLive", NotchState::dismissLiveActivity(QStringLiteral("nope"))},
        UnknownIDCase {"HideTemporary", NotchState::hideTemporaryNotification(QStringLiteral("nope"))},
        UnknownIDCase {"HideLiveEmpty", NotchState::hideLiveActivity(QString())},
        UnknownIDCase {"ShowLiveWithoutContent", NotchState::showLiveActivity(nullptr)},
        UnknownIDCase {"ShowTemporaryWithoutContent", NotchState::showTemporaryNotification(nullptr, 1)},
        UnknownIDCase {"CollapseWhenCollapsed", NotchState::collapseExpanded()}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });
