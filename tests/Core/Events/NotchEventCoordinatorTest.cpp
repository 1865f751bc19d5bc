/*
 * Runs a real NotchEventCoordinator between a notch view model and fakes for onboarding and
 * candidates. A test publishes a feature event or posts a notification, lets queued work run with
 * settle() or the test clock, and then checks the view model, the recorded calls or the counters.
 * The coordinator reads onboarding and the switches through the fixture, so a test can change them
 * between an event and its delivery. Later fixtures add the program's own wiring on top, to test
 * the size and language notices and the order in which feature steps run.
 */
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Events/NotchFeatureWiring.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Foundation/PassthroughSubject.h"

#include "Core/Notch/NotchViewModelFixture.h"
#include "Core/Settings/SettingsFakes.h"

#include <cmath>
#include <limits>

namespace larkspire::testing {
namespace {

// A walk-through whose state the test sets; its one step is "onboarding.first".
class FakeOnboarding final : public OnboardingPresenter {
public:
    bool isOnboardingActive() const override { return active; }
    void checkFirstLaunch(std::function<void()> onShowOnboarding) override
    {
        // Kept rather than called, so a test chooses when the callback comes, even after the
        // coordinator is destroyed.
        launchCallback = std::move(onShowOnboarding);
    }
    // Marks the walk-through as presented as well as counting, since the coordinator asks about
    // both the session and the step.
    void presentResumedStep() override
    {
        ++presentations;
        hasPresented = true;
    }
    bool hasPresentedOnboardingThisSession() const override { return hasPresented; }
    bool hasSeenOnboarding() const override { return hasSeen; }
    bool isOnboardingContentID(const QString& id) const override { return id == QLatin1StringView("onboarding.first"); }

    bool active = false;
    bool hasPresented = false;
    bool hasSeen = false;
    int presentations = 0;
    std::function<void()> launchCallback;
};

// Records what the coordinator passes on without ranking anything. The candidate actions and the
// time given to presentWinner() are not kept.
class RecordingCandidates final : public CandidateSink {
public:
    void submit(const CandidateEvent& candidate, const std::optional<QList<CandidateAction>>&) override
    {
        submitted << candidate;
    }
    void remove(ModuleID module) override { removed << module; }
    void presentWinner(const QDateTime&) override { ++presentations; }

    QList<CandidateEvent> submitted;
    QList<ModuleID> removed;
    int presentations = 0;
};

enum class DownloadEvent { started, finished };

// A feature's view model as the coordinator sees it: an optional published event.
struct FakeDownloads {
    // No value means that there is no event at the moment.
    Published<std::optional<DownloadEvent>> event;
};

class NotchEventCoordinatorTest : public NotchViewModelFixture {
protected:
    NotchEventCoordinatorTest() { makeCoordinator(); }

    void makeCoordinator()
    {
        // The old coordinator goes before the new one is built; assigning alone would build the
        // new one while the old one still listened.
        coordinator.reset();
        // The lambdas read the fixture's members at each call, so a test can flip a switch after
        // the coordinator exists. Content without an entry in priorities counts as 5.
        coordinator = std::make_unique<NotchEventCoordinator>(NotchEventCoordinator::Dependencies {*viewModel, clock,
            notifications, onboarding, [this](NotchContentPriority::Key key) { return priorities.value(key, 5); },
            &engine, &candidates, [this] { return isHomePageSwitchOn; }, [this] { ++settingsWindowOpenings; },
            [this] { return isDraggingFile; }});
    }

    // A handler as a feature writes it: events become notch commands.
    void routeDownloads(FakeDownloads& downloads)
    {
        // The handler receives a plain DownloadEvent; the route unwraps the optional and leaves
        // out absent values.
        coordinator->routeGated(downloads.event, [this](const DownloadEvent& event) {
            if (event == DownloadEvent::started) {
                viewModel->send(NotchState::showLiveActivity(item(QStringLiteral("download.active"))));
            } else {
                viewModel->send(NotchState::hideLiveActivity(QStringLiteral("download.active")));
            }
        });
    }

    FakeOnboarding onboarding;
    RecordingCandidates candidates;
    bool isHomePageSwitchOn = false;
    bool isDraggingFile = false;
    int settingsWindowOpenings = 0;
    PriorityEngine engine;
    QHash<NotchContentPriority::Key, int> priorities;
    // Declared last so that it is destroyed first, while the onboarding, candidates and engine it
    // was given still exist.
    std::unique_ptr<NotchEventCoordinator> coordinator;
};

TEST_F(NotchEventCoordinatorTest, FeatureEventsBecomeEngineCommands)
{
    FakeDownloads downloads;
    routeDownloads(downloads);
    downloads.event.set(DownloadEvent::started);
    settle();
    EXPECT_TRUE(viewModel->isLiveActivityInstalled(QStringLiteral("download.active")));
    downloads.event.set(std::nullopt); // an absent event is ignored
    settle();
    EXPECT_TRUE(viewModel->isLiveActivityInstalled(QStringLiteral("download.active")));
    downloads.event.set(DownloadEvent::finished);
    settle();
    EXPECT_FALSE(viewModel->isLiveActivityInstalled(QStringLiteral("download.active")));
}

TEST_F(NotchEventCoordinatorTest, GatedEventsDuringOnboardingAreDroppedForGood)
{
    FakeDownloads downloads;
    routeDownloads(downloads);
    onboarding.active = true;
    // Published while the walk-through is active, so the gated route drops it.
    downloads.event.set(DownloadEvent::started);
    onboarding.active = false;
    // The deferred replay must not bring the event back, although the publisher still holds it as
    // its current value.
    coordinator->showActivitiesDeferredByOnboarding();
    settle();
    EXPECT_FALSE(viewModel->isLiveActivityInstalled(QStringLiteral("download.active")));
}

TEST_F(NotchEventCoordinatorTest, DeferredEventsReplayOnceFromTheCurrentState)
{
    PassthroughSubject<bool> agentEvents; // true: started
    bool sessionsListed = false;
    QList<bool> delivered;
    // The first callback takes live events. The second runs after onboarding in place of the
    // events held back, and reports the state as it is by then.
    coordinator->routeDeferred(
        agentEvents, [&](const bool& started) { delivered << started; }, [&] { delivered << sessionsListed; });
    onboarding.active = true;
    agentEvents.send(true);
    agentEvents.send(false);
    // The last event said false while the state now says true, so the result shows which of the
    // two the replay used.
    sessionsListed = true;
    EXPECT_TRUE(delivered.isEmpty());
    onboarding.active = false;
    coordinator->showActivitiesDeferredByOnboarding();
    // The first call used up the pending replay, so the second one adds nothing.
    coordinator->showActivitiesDeferredByOnboarding();
    EXPECT_EQ(delivered, (QList<bool> {true}));
    // With onboarding over, events go straight to the live callback again.
    agentEvents.send(false);
    EXPECT_EQ(delivered, (QList<bool> {true, false}));
}

TEST_F(NotchEventCoordinatorTest, TheFirstLaunchCheckPresentsTheWalkThroughWhenTheHandlerSaysSo)
{
    coordinator->checkFirstLaunch();
    // Calling an empty std::function would throw, so the test stops here if no callback was handed
    // over.
    ASSERT_TRUE(onboarding.launchCallback);
    EXPECT_EQ(onboarding.presentations, 0);
    onboarding.launchCallback();
    EXPECT_EQ(onboarding.presentations, 1);
    // A callback that comes after the coordinator is gone presents nothing.
    coordinator->checkFirstLaunch();
    // The fake still holds the second callback, which now outlives the coordinator it was made by.
    coordinator.reset();
    onboarding.launchCallback();
    EXPECT_EQ(onboarding.presentations, 1);
}

TEST_F(NotchEventCoordinatorTest, AVanishedWalkThroughStepComesBackOnceTheLiveActivitySettles)
{
    // The live activity as the notch model publishes it.
    const auto showLiveActivity = [this](const QString& id) {
        // Publishes a changed copy of the current model directly, without the engine's own timing,
        // so each change happens exactly when the test makes it.
        NotchModel model = viewModel->notchModel();
        model.liveActivityContent = id.isEmpty() ? nullptr : item(id);
        viewModel->notchModelPublisher().set(model);
    };
    // Set by hand, so the step counts as presented this session while the presentation counter
    // stays at 0.
    onboarding.hasPresented = true;
    showLiveActivity(QStringLiteral("onboarding.first"));
    clock.advance(1);
    EXPECT_EQ(onboarding.presentations, 0);

    // Pushed aside by another activity and replaced again within 80 ms: nothing.
    showLiveActivity(QStringLiteral("download.active"));
    clock.advance(NotchEventCoordinator::onboardingRepresentationDelay / 2);
    // The step is back halfway through the delay, which calls off the pending presentation; the
    // long wait after it shows that no timer was left running.
    showLiveActivity(QStringLiteral("onboarding.first"));
    clock.advance(1);
    EXPECT_EQ(onboarding.presentations, 0);

    // Gone for good: back 80 ms after the last change, repeats of the same id not counting as changes.
    showLiveActivity(QString());
    clock.advance(NotchEventCoordinator::onboardingRepresentationDelay / 2);
    showLiveActivity(QString());
    // Two halves and a little more since the content vanished. Had the repeated empty id restarted
    // the wait, only about half the delay would have passed and nothing would be presented yet.
    clock.advance(NotchEventCoordinator::onboardingRepresentationDelay / 2 + 0.001);
    EXPECT_EQ(onboarding.presentations, 1);

    // Once the walk-through was completed it stays away.
    onboarding.hasSeen = true;
    showLiveActivity(QStringLiteral("download.active"));
    clock.advance(1);
    EXPECT_EQ(onboarding.presentations, 1);
}

TEST_F(NotchEventCoordinatorTest, NothingComesBackWhenTheWalkThroughWasNotPresentedThisSession)
{
    // hasPresented is still false here, so a live activity coming and going is no vanished step.
    showLive(item(QStringLiteral("download.active")));
    send(NotchState::hideLiveActivity(QStringLiteral("download.active")));
    clock.advance(1);
    EXPECT_EQ(onboarding.presentations, 0);
}

TEST_F(NotchEventCoordinatorTest, RequestsRunAfterThePosterReturnsAndNeverDuringOnboarding)
{
    int shelfCalls = 0;
    coordinator->setRequestHandler(NotchEventCoordinator::Request::openFileShelf, [&] { ++shelfCalls; });
    for (int index = 0; index < 5; ++index) {
        notifications.post(QStringLiteral("LarkspireOpenFileShelf"));
    }
    // Posting only queues the work: no handler has run by the time post() returns.
    EXPECT_EQ(shelfCalls, 0);
    clock.runUntilIdle();
    // Five posts give five calls; they are not merged into one.
    EXPECT_EQ(shelfCalls, 5);

    // The state at the time the request runs decides, not at the time it was posted.
    notifications.post(QStringLiteral("LarkspireOpenFileShelf"));
    // Onboarding starts between the post and the run, and the request is dropped.
    onboarding.active = true;
    clock.runUntilIdle();
    EXPECT_EQ(shelfCalls, 5);

    // A request without a handler does nothing.
    onboarding.active = false;
    notifications.post(QStringLiteral("LarkspireIdleHover"));
    clock.runUntilIdle();
    EXPECT_EQ(shelfCalls, 5);
}

// What opening the notch from the menu does, by what is shown and the state around it.
struct OpenLarkspireCase {
    const char* name;
    const char* shownID; // none when null
    bool isExpandable;
    bool opensHomePagesWhenNotchOpens;
    bool isHomePageSwitchOn;
    // Whether a showHomePages handler is registered, which is how the coordinator learns that
    // there are home pages to show.
    bool hasHomePageFeature;
    bool isOnboardingActive;
    bool isLocked;
    const char* outcome; // "home over current", "home pages", "settings", "expanded" or "nothing"
};

// Each table row runs as a test of its own, with a new fixture and coordinator.
class OpenLarkspireTest : public NotchEventCoordinatorTest, public ::testing::WithParamInterface<OpenLarkspireCase> { };

TEST_P(OpenLarkspireTest, OpensWhatTheStateAllows)
{
    const OpenLarkspireCase& row = GetParam();
    QStringList requests;
    // Registered in every case, so that home pages opened over current content are noticed even
    // where they are not expected.
    coordinator->setRequestHandler(NotchEventCoordinator::Request::openHome, [&] { requests << "home over current"; });
    if (row.hasHomePageFeature) {
        coordinator->setRequestHandler(
            NotchEventCoordinator::Request::showHomePages, [&] { requests << "home pages"; });
    }
    if (row.shownID != nullptr) {
        showLive(item(QString::fromLatin1(row.shownID),
            {.isExpandable = row.isExpandable, .opensHomePagesWhenNotchOpens = row.opensHomePagesWhenNotchOpens}));
    }
    isHomePageSwitchOn = row.isHomePageSwitchOn;
    onboarding.active = row.isOnboardingActive;
    viewModel->setLocked(row.isLocked);

    coordinator->openLarkspire();
    // Requests and the expansion do not finish within the call, so the clock runs on before the
    // outcome is read.
    clock.advance(0.5);

    // Gathers every effect, not just the expected one: opening the settings and expanding as well
    // would read "settings, expanded" and fail the case.
    QStringList outcomes = requests;
    if (settingsWindowOpenings > 0) {
        outcomes << "settings";
    }
    if (viewModel->notchModel().isLiveActivityExpanded) {
        outcomes << "expanded";
    }
    // No effects join to an empty string, which is what "nothing" stands for.
    const QString expected = QLatin1StringView(row.outcome) == "nothing" ? QString() : QString::fromLatin1(row.outcome);
    EXPECT_EQ(outcomes.join(", "), expected);
}

// The state decides in steps. Onboarding blocks everything. With nothing shown, the home pages
// open if they are switched on and have a handler, otherwise the settings window. Content that
// asks for the home pages gets them over it unless locked, and simply expands when they are
// switched off. Other content expands if it can. The last lambda names each test after its row, so
// the names must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, OpenLarkspireTest,
    ::testing::Values(OpenLarkspireCase {"NothingShownOpensTheSettingsWindow", nullptr, false, false, false, false,
                          false, false, "settings"},
        OpenLarkspireCase {
            "NothingShownShowsTheHomePages", nullptr, false, false, true, true, false, false, "home pages"},
        OpenLarkspireCase {
            "WithoutAHomePageFeatureTheSettingsWindow", nullptr, false, false, true, false, false, false, "settings"},
        OpenLarkspireCase {"ContentThatAsksGetsTheHomePagesOverIt", "test.shelf", true, true, true, true, false, false,
            "home over current"},
        OpenLarkspireCase {
            "ContentThatAsksGetsNoHomePagesWhileLocked", "test.shelf", true, true, true, true, false, true, "nothing"},
        OpenLarkspireCase {
            "ExpandableContentExpands", "download.active", true, false, true, true, false, false, "expanded"},
        OpenLarkspireCase {
            "ContentThatCannotExpandStays", "download.active", false, false, false, false, false, false, "nothing"},
        OpenLarkspireCase {"NothingDuringOnboarding", nullptr, false, false, true, true, true, false, "nothing"},
        OpenLarkspireCase {"NoHomePagesOverContentThatAsksDuringOnboarding", "test.shelf", true, true, true, true, true,
            false, "nothing"},
        OpenLarkspireCase {"ContentThatAsksExpandsWithTheHomePagesOff", "test.shelf", true, true, false, true, false,
            false, "expanded"}),
    [](const ::testing::TestParamInfo<OpenLarkspireCase>& param) { return std::string(param.param.name); });

TEST_F(NotchEventCoordinatorTest, TheShortcutCollapsesOpenExpandableContentAndOtherwiseOpens)
{
    showLive(expandable(QStringLiteral("download.active")));
    // The content is collapsed, so the shortcut acts like opening from the menu and expands it.
    coordinator->toggleLarkspireFromShortcut();
    clock.advance(0.5);
    ASSERT_TRUE(viewModel->notchModel().isLiveActivityExpanded);
    // The same shortcut now finds the content expanded and collapses it.
    coordinator->toggleLarkspireFromShortcut();
    clock.advance(0.5);
    EXPECT_FALSE(viewModel->notchModel().isLiveActivityExpanded);
    EXPECT_EQ(settingsWindowOpenings, 0);
}

TEST_F(NotchEventCoordinatorTest, CandidateActionsMatchModuleAndExactID)
{
    int clockOpened = 0;
    int shelfCalls = 0;
    coordinator->registerCandidateAction(ModuleID::timer, QStringLiteral("open_clock"), [&] { ++clockOpened; });
    coordinator->setRequestHandler(NotchEventCoordinator::Request::openFileShelf, [&] { ++shelfCalls; });
    CandidateEvent candidate;
    // The right action id under another module must not run the timer's action.
    candidate.module = ModuleID::battery;
    coordinator->handleCandidateAction(QStringLiteral("open_clock"), candidate);
    candidate.module = ModuleID::timer;
    // Ids are compared with case, and one that was never registered is ignored.
    coordinator->handleCandidateAction(QStringLiteral("Open_Clock"), candidate);
    coordinator->handleCandidateAction(QStringLiteral("rm -rf"), candidate);
    EXPECT_EQ(clockOpened, 0);
    coordinator->handleCandidateAction(QStringLiteral("open_clock"), candidate);
    EXPECT_EQ(clockOpened, 1);

    candidate.module = ModuleID::storage;
    // No action was registered under this id: for the storage module it leads to the openFileShelf
    // request handler, and at once, without the clock running.
    coordinator->handleCandidateAction(QStringLiteral("show_file_tray"), candidate);
    EXPECT_EQ(shelfCalls, 1);
}

TEST_F(NotchEventCoordinatorTest, ContentPrioritiesBecomePreferenceWeights)
{
    using Key = NotchContentPriority::Key;
    // A priority of 10 is neutral and the scale runs from -1 to 1: 20 gives 1, 0 gives -1 and 10
    // gives 0. The trayActive key sets the weight of the storage module.
    priorities = {{Key::timer, 20}, {Key::calendar, 0}, {Key::trayActive, 10}};
    // A weight from before, which must be gone afterwards: the coordinator replaces the whole map
    // and does not merge into it.
    engine.setUserPreferenceWeights({{ModuleID::weather, 1}});
    // Compared with the count before the post, as building the coordinator may already have
    // presented a winner.
    const int before = candidates.presentations;
    notifications.post(QStringLiteral("Larkspire.notchContentPrioritiesDidChange"));
    const auto weights = engine.userPreferenceWeights();
    EXPECT_EQ(weights.size(), 3);
    EXPECT_EQ(weights.value(ModuleID::timer), 1);
    EXPECT_EQ(weights.value(ModuleID::calendar), -1);
    EXPECT_EQ(weights.value(ModuleID::storage), 0);
    // New weights can change which candidate leads, so the winner is presented again, exactly
    // once.
    EXPECT_EQ(candidates.presentations, before + 1);
    // Halfway between 10 and 20. Above 20 the weight stays at 1, as the 40 below shows.
    EXPECT_EQ(NotchEventCoordinator::preferenceWeight(15), 0.5);
    EXPECT_EQ(NotchEventCoordinator::preferenceWeight(40), 1);
}

TEST_F(NotchEventCoordinatorTest, HoverPolicyFollowsContentOnboardingAndFileDrags)
{
    isHomePageSwitchOn = true;
    // Expandable content that says hovering may open the home pages over it.
    showLive(item(QStringLiteral("test.player"), {.isExpandable = true, .opensHomePagesOnHover = true}));
    EXPECT_TRUE(viewModel->shouldOpenHomePageOnHover());
    // The answer is worked out at each question, so onboarding counts at once, with the same
    // content still showing.
    onboarding.active = true;
    EXPECT_FALSE(viewModel->shouldOpenHomePageOnHover());
    onboarding.active = false;
    isDraggingFile = true;
    EXPECT_FALSE(viewModel->shouldOpenHomePageOnHover()) << "a file is being dragged to the notch";
    isDraggingFile = false;
    EXPECT_TRUE(viewModel->shouldOpenHomePageOnHover());
    // A drop target that says no, though it is not expandable.
    showLive(item(QStringLiteral("test.dropZone"), {.priority = 9, .opensHomePagesOnHover = false}));
    EXPECT_FALSE(viewModel->shouldOpenHomePageOnHover());
    // Expandable content that says nothing about hovering keeps the home pages closed.
    showLive(item(QStringLiteral("download.active"), {.priority = 10, .isExpandable = true}));
    EXPECT_FALSE(viewModel->shouldOpenHomePageOnHover());
    // Not expanding on a tap lifts that rule, although the content is still marked expandable.
    showLive(item(QStringLiteral("meeting"), {.priority = 11, .isExpandable = true, .expandsOnTap = false}));
    EXPECT_TRUE(viewModel->shouldOpenHomePageOnHover());
    // Without a coordinator the view model falls back to no, even for the content that was allowed
    // a moment ago.
    coordinator.reset();
    EXPECT_FALSE(viewModel->shouldOpenHomePageOnHover());
}

TEST_F(NotchEventCoordinatorTest, HoverNeverOpensTheHomePagesWhileTheirSwitchIsOff)
{
    // Plain content that says nothing about hovering, so the switch alone decides.
    showLive(item(QStringLiteral("test.live")));
    isHomePageSwitchOn = false;
    EXPECT_FALSE(viewModel->shouldOpenHomePageOnHover());
    isHomePageSwitchOn = true;
    EXPECT_TRUE(viewModel->shouldOpenHomePageOnHover());
}

TEST_F(NotchEventCoordinatorTest, LateDeliveriesAfterTheCoordinatorIsGoneDoNothing)
{
    FakeDownloads downloads;
    int shelfCalls = 0;
    routeDownloads(downloads);
    coordinator->setRequestHandler(NotchEventCoordinator::Request::openFileShelf, [&] { ++shelfCalls; });
    // Still queued when the coordinator is destroyed on the next line; running the clock must
    // neither call the handler nor touch the destroyed object.
    notifications.post(QStringLiteral("LarkspireOpenFileShelf"));
    coordinator.reset();
    clock.runUntilIdle();
    // The publisher and the notification source both outlive the coordinator, so its subscriptions
    // have to end with it.
    downloads.event.set(DownloadEvent::started);
    notifications.post(QStringLiteral("Larkspire.notchContentPrioritiesDidChange"));
    settle();
    EXPECT_EQ(shelfCalls, 0);
    EXPECT_FALSE(viewModel->isLiveActivityInstalled(QStringLiteral("download.active")));
}

// The notch-size notices, wired as the program wires them.

class NotchSizeNoticeTest : public NotchEventCoordinatorTest {
protected:
    NotchSizeNoticeTest()
    {
        NotchFeatureServices features {settingsModel, {}, {}};
        // The notices are told apart by their ids alone, one for width and one for height.
        features.notchSizeNotice = [](NotchSizeEvent event, SettingsViewModel&) {
            return item(event == NotchSizeEvent::width ? QStringLiteral("notchSize.width")
                                                       : QStringLiteral("notchSize.height"));
        };
        features.languageNotice = [](LarkspireLanguage) { return item(QStringLiteral("settings.language")); };
        // Wiring comes last, once the factories are filled in, because the services are moved
        // away. The handlers are kept as a member so that they live through the test and can be
        // questioned directly.
        handlers = wireNotchFeatures(*coordinator, std::move(features));
    }

    double shownDuration()
    {
        settle();
        // -1 means that no temporary notification is showing, which no expected duration can
        // match.
        return viewModel->engine().currentTemporaryNotificationDuration().value_or(-1);
    }

    FakeServices services;
    SettingsViewModel settingsModel {defaults, services.services()};
    // Declared after the settings model, so the handlers are destroyed before it, and before the
    // coordinator in the base class.
    NotchFeatureHandlers handlers;
};

TEST_F(NotchSizeNoticeTest, SizeChangesPreviewTheNewSize)
{
    settingsModel.application().notchHeight.set(4);
    EXPECT_EQ(shownDuration(), 2);
    EXPECT_EQ(viewModel->displayedContentID(), QStringLiteral("notchSize.height"));
    // The width changes while the height notice is still up, and its own notice takes the place.
    settingsModel.application().notchWidth.set(8);
    settle();
    EXPECT_EQ(viewModel->displayedContentID(), QStringLiteral("notchSize.width"));
}

// The stored scale, the duration chosen in the settings and the notice duration that should come
// of them.
struct ScaleCase {
    double scale;
    qint64 seconds;
    double expected;
};

class NoticeDurationTest : public NotchSizeNoticeTest, public ::testing::WithParamInterface<ScaleCase> { };

TEST_P(NoticeDurationTest, DurationScalesAndAnUnusableScaleIsNeutral)
{
    // Written straight to the defaults after the settings model was built, so the handler has to
    // read the scale when it is asked for a duration.
    defaults.setValue(QStringLiteral("settings.temporary.durationScale"), GetParam().scale);
    settingsModel.application().notchSizeTemporaryActivityDuration.set(GetParam().seconds);
    EXPECT_DOUBLE_EQ(handlers.systemHandler->noticeDuration(), GetParam().expected);
}

// A usable scale multiplies: 5 seconds at 0.5 give 2.5. Zero, negative, infinite and NaN scales
// count as 1, so 3 stays 3 and 4 stays 4.
INSTANTIATE_TEST_SUITE_P(Cases, NoticeDurationTest,
    ::testing::Values(ScaleCase {1, 2, 2}, ScaleCase {0.5, 5, 2.5}, ScaleCase {0, 3, 3}, ScaleCase {-2, 3, 3},
        ScaleCase {std::numeric_limits<double>::infinity(), 4, 4}, ScaleCase {std::nan(""), 4, 4}));

TEST_F(NotchSizeNoticeTest, LanguageNoticeShowsForThreeSecondsEvenDuringOnboarding)
{
    // Would give 1.5 seconds if the scale applied to this notice; the expected 3 shows that it
    // does not.
    defaults.setValue(QStringLiteral("settings.temporary.durationScale"), 0.5);
    // Size notices are held back in this state, the language notice is not.
    onboarding.active = true;
    settingsModel.application().appLanguage.set(LarkspireLanguage::english);
    clock.runUntilIdle();
    EXPECT_EQ(shownDuration(), 3);
    EXPECT_EQ(viewModel->displayedContentID(), QStringLiteral("settings.language"));
}

TEST_F(NotchSizeNoticeTest, NothingWhileSwitchedOffOrDuringOnboarding)
{
    settingsModel.application().isNotchSizeTemporaryActivityEnabled.set(false);
    settingsModel.application().notchWidth.set(8);
    settle();
    // An empty id means that nothing is displayed.
    EXPECT_EQ(viewModel->displayedContentID(), QString());
    settingsModel.application().isNotchSizeTemporaryActivityEnabled.set(true);
    onboarding.active = true;
    // A different width from the 8 above, so that there is a real change to hold back while the
    // notices are switched on again.
    settingsModel.application().notchWidth.set(9);
    settle();
    EXPECT_EQ(viewModel->displayedContentID(), QString());
}

} // namespace
} // namespace larkspire::testing

namespace larkspire::testing {
namespace {

class NotchFeatureWiringTest : public NotchEventCoordinatorTest {
protected:
    FakeServices services;
    // Built from the fake services, which must therefore be declared before it.
    SettingsViewModel settingsModel {defaults, services.services()};
};

TEST_F(NotchFeatureWiringTest, FeatureStepsRunPhaseByPhaseInTheCoordinatorsOrder)
{
    using Phase = NotchFeatureWiring::Phase;
    QStringList ran;
    NotchFeatureWiring wiring;
    // Makes a step that only notes its name. It holds ran by reference and runs inside
    // wireNotchFeatures(), while ran still exists.
    const auto record = [&ran](const char* step) {
        return [&ran, step](NotchEventCoordinator&) { ran << QString::fromLatin1(step); };
    };
    // Declared as a module list would, in no particular order.
    wiring.add(Phase::deferredRoutes, QStringLiteral("meetings"), record("deferred meetings"));
    wiring.add(Phase::routes, QStringLiteral("timer"), record("route timer"));
    wiring.add(Phase::handlers, QStringLiteral("sample"), record("handler sample"));
    wiring.add(Phase::handlers, QStringLiteral("timer"), record("handler timer"));
    wiring.add(Phase::routes, QStringLiteral("power"), record("route power"));
    wiring.add(Phase::deferredRoutes, QStringLiteral("codingAgents"), record("deferred codingAgents"));
    wiring.add(Phase::handlers, QStringLiteral("focus"), record("handler focus"));
    wiring.add(Phase::settingsObservations, QStringLiteral("connectivity"), record("observe connectivity"));
    // Neither the order of adding (sample, timer, focus) nor the alphabet: the order is the
    // coordinator's own for this phase.
    EXPECT_EQ(wiring.namesInOrder(Phase::handlers), (QStringList {"focus", "timer", "sample"}));

    // No notice factories are given, so the steps added above are the only feature code that runs
    // here.
    NotchFeatureHandlers handlers
        = wireNotchFeatures(*coordinator, NotchFeatureServices {settingsModel, {}, {}}, std::move(wiring));
    // Handlers come first, then routes, settings observations and deferred routes, whatever the
    // order of adding. Within a phase the fixed order holds too: power is routed before timer
    // though it was added later.
    EXPECT_EQ(ran,
        (QStringList {"handler focus", "handler timer", "handler sample", "route power", "route timer",
            "observe connectivity", "deferred codingAgents", "deferred meetings"}));
    // The system handler and the settings observer are made even when no notice factory was given.
    EXPECT_NE(handlers.systemHandler, nullptr);
    EXPECT_NE(handlers.settingsObserver, nullptr);
}

} // namespace
} // namespace larkspire::testing
