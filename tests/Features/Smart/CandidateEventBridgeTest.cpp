/*
 * Drives a CandidateEventBridge against the fixture's view model and hand-moved clock, and checks
 * which candidate reaches the notch, when it leaves and what the PriorityEngine remembers of it.
 * Events go in through the sink, settle() lets the resulting work run, and the outcome is read
 * from the notch's live activity, the bridge's candidate list and the engine's repetition records.
 * Those records are keyed by content hash, while candidates are told apart by event id, so several
 * tests submit a new event with an old hash. Time passes only when a test moves the clock, which
 * makes deadlines exact.
 */
#include "Features/Smart/CandidateEventBridge.h"
#include "Features/Smart/SmartCandidateChoices.h"
#include "Features/Smart/SmartCandidateNotchContent.h"

#include "Core/Notch/NotchViewModelFixture.h"
#include "Features/Notifications/NotificationsSettingsStore.h"
#include "Support/InMemoryUserDefaults.h"

namespace larkspire::testing {
namespace {

class CandidateEventBridgeTest : public NotchViewModelFixture {
protected:
    CandidateEventBridgeTest()
    {
        // The constructor body runs after the member initialisers, so chosen already exists when
        // this callback is installed.
        bridge.onAction = [this](const CandidateEvent& event, const CandidateAction& action) {
            chosen.append({event.id, action.id});
        };
    }

    // Each call makes a new id, so two calls with the same hash give two different events with
    // equal content. Without a hash the event has no content key to look up in the engine.
    CandidateEvent candidate(ModuleID module, double priority = 50, std::optional<QString> hash = {})
    {
        CandidateEvent event;
        event.id = QUuid::createUuid();
        event.module = std::move(module);
        event.kind = EventKind::suggestion;
        event.createdAt = clock.wallNow();
        // The expiry is measured on the fixture's clock, 600 s ahead, so tests of other limits
        // finish long before it matters.
        event.expiresAt = clock.wallNow().addSecs(600);
        event.deterministicPriority = priority;
        event.overrideClass = OverrideClass::medium;
        event.title = QStringLiteral("Link copied");
        event.detail = QStringLiteral("https://example.org/a");
        event.action = CandidateAction {QStringLiteral("open_url"), QStringLiteral("Open Link")};
        event.contentHash = std::move(hash);
        return event;
    }

    // Null means either that nothing is live or that the live activity is some other content.
    // Tests that need an empty notch compare displayedLive() with an empty string instead.
    const SmartCandidateNotchContent* shown() const
    {
        return dynamic_cast<const SmartCandidateNotchContent*>(viewModel->notchModel().liveActivityContent.get());
    }
    bool isInStack() const
    {
        // Looks through the whole stack of active live activities, so it also finds a candidate
        // that lies beneath the one on display.
        for (const NotchContentPointer& item : viewModel->engine().activeLiveActivities()) {
            if (item->id() == QLatin1StringView("smart.candidate")) {
                return true;
            }
        }
        return false;
    }
    // As the features submit: through the sink, without a list unless they have actions of their own.
    void submit(const CandidateEvent& event, std::optional<QList<CandidateAction>> actions = {})
    {
        CandidateSink& sink = bridge;
        // An empty list is still a list: it takes the first branch and means "no buttons", while
        // an absent one leaves the choice of actions to the sink.
        if (actions) {
            sink.submit(event, *actions);
        } else {
            sink.submit(event);
        }
        settle();
    }

    PriorityEngine engine;
    // Takes a reference to engine, which must therefore be declared above it: members are built in
    // order of declaration and destroyed in reverse.
    CandidateEventBridge bridge {{*viewModel, engine, clock, &notifications, nullptr}};
    QList<std::pair<QUuid, QString>> chosen;
};

TEST_F(CandidateEventBridgeTest, TheWinnerIsShownWithItsActionAndRecordedOnce)
{
    const CandidateEvent event = candidate(ModuleID::clipboard, 50, QStringLiteral("clipboard.a"));
    submit(event);

    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(displayedLive(), QStringLiteral("smart.candidate"));
    EXPECT_EQ(shown()->event(), event);
    EXPECT_EQ(shown()->actions(), QList<CandidateAction> {*event.action});
    EXPECT_EQ(engine.repetitionRecord(QStringLiteral("clipboard.a"))->showCount, 1);

    // Presenting the same winner again must not count as another showing; otherwise every
    // re-evaluation would push the content further into its repetition limits.
    bridge.presentWinner(clock.wallNow());
    settle();
    EXPECT_EQ(engine.repetitionRecord(QStringLiteral("clipboard.a"))->showCount, 1);
}

TEST_F(CandidateEventBridgeTest, AResubmittedWinnerWithNewActionsIsShownAgainWithoutANewRecord)
{
    // The winner open in the expanded notch keeps its place through its content's cooldown.
    const CandidateEvent event = candidate(ModuleID::clipboard, 50, QStringLiteral("clipboard.a"));
    submit(event, QList<CandidateAction> {{QStringLiteral("copy_clean"), QStringLiteral("Copy")}});
    expandNow();
    ASSERT_TRUE(viewModel->notchModel().isLiveActivityExpanded);
    // Held so that the next submission can be compared with it: an identical event and list must
    // leave this very content in place.
    const NotchContentPointer first = viewModel->notchModel().liveActivityContent;
    ASSERT_NE(shown(), nullptr);

    submit(event, QList<CandidateAction> {{QStringLiteral("copy_clean"), QStringLiteral("Copy")}});
    EXPECT_EQ(viewModel->notchModel().liveActivityContent, first) << "nothing changed, nothing is sent";

    const QList<CandidateAction> renewed {{QStringLiteral("save"), QStringLiteral("Save for later")}};
    submit(event, renewed);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->actions(), renewed);

    // Same id, same hash and same actions, with only the title changed. Comparing ids or actions
    // alone would miss this update.
    CandidateEvent retitled = event;
    retitled.title = QStringLiteral("Valid JSON copied");
    submit(retitled, renewed);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->event().title, QStringLiteral("Valid JSON copied"));
    EXPECT_EQ(engine.repetitionRecord(QStringLiteral("clipboard.a"))->showCount, 1);
}

// The counterpart of a submission without a list, where the event's own action becomes the button.
TEST_F(CandidateEventBridgeTest, AnEmptyActionListShowsNoButtonsEvenWithTheEventsAction)
{
    submit(candidate(ModuleID::clipboard), QList<CandidateAction> {});
    ASSERT_NE(shown(), nullptr);
    EXPECT_TRUE(shown()->actions().isEmpty());
}

TEST_F(CandidateEventBridgeTest, TheHigherRankedModuleWinsAndItsRemovalShowsTheOther)
{
    const CandidateEvent low = candidate(ModuleID::clipboard, 30);
    const CandidateEvent high = candidate(ModuleID::battery, 80);
    // The lower priority goes first, so the 80 has to displace a 30 that is already on show rather
    // than merely arrive before it.
    submit(low);
    submit(high);
    EXPECT_EQ(shown()->event().id, high.id);

    // Removal works by module here and by event id further down; both must make the bridge choose
    // a winner again.
    bridge.remove(ModuleID::battery);
    settle();
    EXPECT_EQ(shown()->event().id, low.id);

    bridge.remove(low.id);
    settle();
    EXPECT_EQ(displayedLive(), QString());
}

TEST_F(CandidateEventBridgeTest, ANonCriticalWinnerWaitsWhileOtherContentIsOpenExpanded)
{
    showLive(expandable(QStringLiteral("download.active"), 20));
    expandNow();
    ASSERT_TRUE(viewModel->notchModel().isLiveActivityExpanded);

    submit(candidate(ModuleID::clipboard));
    // The candidate is accepted but held back, so the flag is set while the live activity is still
    // the download.
    EXPECT_TRUE(bridge.isPresentationDeferred());
    EXPECT_EQ(shown(), nullptr);

    send(NotchState::collapseExpanded());
    // The collapse takes timed steps, and the deferred winner is presented only once they have run
    // out.
    clock.runUntilIdle();
    settle();
    EXPECT_FALSE(bridge.isPresentationDeferred());
    // Asks for presence in the stack, not for the top place, because the download is still live
    // and may be the one displayed.
    EXPECT_TRUE(isInStack());
}

TEST_F(CandidateEventBridgeTest, ACriticalWinnerIsShownEvenOverOtherExpandedContent)
{
    showLive(expandable(QStringLiteral("download.active"), 20));
    expandNow();
    CandidateEvent warning = candidate(ModuleID::secretGuard, 100);
    // The override class is what lets it through: the previous test has the same open download,
    // and its medium candidate waits.
    warning.overrideClass = OverrideClass::critical;
    submit(warning);
    EXPECT_FALSE(bridge.isPresentationDeferred());
    EXPECT_TRUE(isInStack());
}

TEST_F(CandidateEventBridgeTest, AnExpiredCandidateLeavesAtItsDeadline)
{
    CandidateEvent event = candidate(ModuleID::clipboard);
    event.expiresAt = clock.wallNow().addSecs(12);
    submit(event);
    ASSERT_NE(shown(), nullptr);

    // The deadline is at 12 s. At 11.9 s the candidate must still be there, and the next 0.2 s
    // carry the clock to 12.1 s, just past it.
    clock.advance(11.9);
    settle();
    EXPECT_NE(shown(), nullptr);
    clock.advance(0.2);
    settle();
    EXPECT_TRUE(bridge.candidates().isEmpty());
    EXPECT_EQ(displayedLive(), QString());
}

TEST_F(CandidateEventBridgeTest, ADeadlineCenturiesAheadWakesWithinTheLongestWait)
{
    CandidateEvent event = candidate(ModuleID::clipboard);
    // 500 years are about 15.8 billion seconds, so the wait is cut to longestWait. Waking at that
    // cap must find the candidate unexpired and keep it on show.
    event.expiresAt = clock.wallNow().addYears(500);
    submit(event);
    EXPECT_LE(clock.timeToNext(), CandidateEventBridge::longestWait);
    clock.advance(CandidateEventBridge::longestWait);
    settle();
    EXPECT_NE(shown(), nullptr);
}

TEST_F(CandidateEventBridgeTest, TheDisplayLimitRemovesTheCandidateAndRefusesTheSameContent)
{
    // Ten seconds for whichever module asks. The event itself lasts 600 s, so its removal at 10.1
    // s can only come from this limit.
    bridge.displayLimit = [](const ModuleID&) { return std::optional<double>(10); };
    const CandidateEvent event = candidate(ModuleID::clipboard, 50, QStringLiteral("clipboard.a"));
    submit(event);
    ASSERT_NE(shown(), nullptr);

    clock.advance(10.1);
    settle();
    EXPECT_TRUE(bridge.candidates().isEmpty());

    // A new event with a new id but the timed-out hash: the refusal goes by content, so
    // resubmitting under another id does not bring it back.
    submit(candidate(ModuleID::clipboard, 50, QStringLiteral("clipboard.a")));
    EXPECT_TRUE(bridge.candidates().isEmpty()) << "the timed-out content is refused";

    submit(candidate(ModuleID::clipboard, 50, QStringLiteral("clipboard.b")));
    EXPECT_EQ(bridge.candidates().size(), 1);
}

TEST_F(CandidateEventBridgeTest, ANewAlertTimeoutAppliesAtOnceToTheShownCandidate)
{
    InMemoryUserDefaults alertDefaults;
    NotificationsSettingsStore alerts(alertDefaults);
    bridge.displayLimit = [&alerts](const ModuleID& module) { return alerts.alertDisplayLimit(module); };
    // The function above is read only when the bridge asks for a limit. This observation makes the
    // bridge ask again when the setting changes while a candidate is already shown.
    bridge.observeDisplayLimitChanges(alerts);
    submit(candidate(ModuleID::clipboard, 50, QStringLiteral("clipboard.a")));
    ASSERT_NE(shown(), nullptr);

    clock.advance(20);
    settle();
    ASSERT_NE(shown(), nullptr) << "automatic: no limit";

    alerts.alertTimeoutAll.set(15);
    // Moves no time; it only lets work that is due now run. The limit counts from the first
    // showing, so 20 s already exceed 15 s.
    clock.advance(0);
    settle();
    EXPECT_TRUE(bridge.candidates().isEmpty()) << "shown 20 s ago, over the new 15 s limit";
    EXPECT_EQ(displayedLive(), QString());
}

TEST_F(CandidateEventBridgeTest, TheContentsCallbacksChooseAndDismiss)
{
    const CandidateEvent event = candidate(ModuleID::clipboard);
    submit(event);
    ASSERT_NE(shown(), nullptr);

    shown()->choices().choose(0);
    // Only index 0 exists. An index past the end must be ignored, so chosen holds one entry after
    // both calls.
    shown()->choices().choose(5);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first(), std::make_pair(event.id, QStringLiteral("open_url")));

    int homeRequests = 0;
    const Subscription home = notifications.observe(
        QStringLiteral("LarkspireOpenHome"), nullptr, [&homeRequests](const Notification&) { ++homeRequests; });
    shown()->choices().openHome();
    EXPECT_EQ(homeRequests, 1);

    shown()->choices().dismiss();
    settle();
    EXPECT_TRUE(bridge.candidates().isEmpty());
    EXPECT_EQ(displayedLive(), QString());
}

TEST_F(CandidateEventBridgeTest, RemovingAllForgetsTheShownRecords)
{
    submit(candidate(ModuleID::clipboard, 50, QStringLiteral("clipboard.a")));
    // Makes sure there is a record to forget; without it the check after removeAll() would prove
    // nothing.
    ASSERT_TRUE(engine.repetitionRecord(QStringLiteral("clipboard.a")));
    bridge.removeAll();
    settle();
    EXPECT_FALSE(engine.repetitionRecord(QStringLiteral("clipboard.a")));
    EXPECT_EQ(displayedLive(), QString());

    submit(candidate(ModuleID::clipboard, 50, QStringLiteral("clipboard.a")));
    EXPECT_NE(shown(), nullptr) << "cooled-down content can win again at once";
}

TEST_F(CandidateEventBridgeTest, AnUnrankableCandidateIsRefused)
{
    // NaN compares false with every number, so it has no place in a ranking and the event is
    // turned away on submission.
    submit(candidate(ModuleID::clipboard, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_TRUE(bridge.candidates().isEmpty());
}

} // namespace
} // namespace larkspire::testing
