/*
 * Drives the onboarding handler with its surroundings replaced by recorders: callbacks append
 * commands or count calls, settings live in memory, and time moves only when a test advances the
 * manual clock. Steps are presented through the view model's command list and hidden through the
 * engine's, so the two lists are checked apart. What has to survive a restart is held in the
 * defaults, which later handlers of the same test share.
 */
#include "App/Onboarding/NotchOnboardingEventsHandler.h"
#include "App/Onboarding/OnboardingNotchContent.h"
#include "Foundation/ManualScheduler.h"

#include "Support/InMemoryUserDefaults.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

class NotchOnboardingEventsHandlerTest : public ::testing::Test {
protected:
    // Each call builds a new handler over the same defaults and recorders, which is how the tests
    // play a restart. The callbacks capture the fixture and read model and homePagesEnabled when
    // called, so a test can change either after the handler is built.
    std::unique_ptr<NotchOnboardingEventsHandler> makeHandler()
    {
        return std::make_unique<NotchOnboardingEventsHandler>(NotchOnboardingEventsHandler::Dependencies {
            .defaults = defaults,
            .scheduler = scheduler,
            .sendToViewModel = [this](const NotchState& command) { viewModelCommands.push_back(command); },
            .sendToEngine = [this](const NotchState& command) { engineCommands.push_back(command); },
            .currentModel = [this] { return model; },
            .restoreNowPlaying = [this] { ++nowPlayingRestores; },
            .isHomePageLiveActivityEnabled = [this] { return homePagesEnabled; },
            .showHomePages = [this] { ++homePageShows; },
            .openSettings = [this](const SettingsDeepLinkTarget& target) { settingsTargets.append(target); },
            .showActivitiesDeferredByOnboarding = [this] { ++deferredReplays; },
        });
    }

    larkspire::testing::InMemoryUserDefaults defaults;
    ManualScheduler scheduler;
    NotchModel model;
    std::vector<NotchState> viewModelCommands;
    std::vector<NotchState> engineCommands;
    QList<SettingsDeepLinkTarget> settingsTargets;
    bool homePagesEnabled = true;
    int nowPlayingRestores = 0;
    int homePageShows = 0;
    int deferredReplays = 0;
};

TEST_F(NotchOnboardingEventsHandlerTest, AFirstLaunchShowsTheStepOneSecondLater)
{
    auto handler = makeHandler();
    int shows = 0;
    handler->checkFirstLaunch([&] { ++shows; });
    // Stops just short of the one-second delay; the next 0.01 completes it.
    scheduler.advance(0.99);
    EXPECT_EQ(shows, 0);
    scheduler.advance(0.01);
    EXPECT_EQ(shows, 1);
    // With no step stored, the handler starts from the first.
    EXPECT_EQ(handler->resumedStep(), OnboardingSteps::first);
}

TEST_F(NotchOnboardingEventsHandlerTest, PresentingStoresTheStepAndShowsItInTheOneOnboardingPlace)
{
    auto handler = makeHandler();
    handler->present(OnboardingSteps::third);
    ASSERT_EQ(viewModelCommands.size(), 1U);
    const NotchContentPointer& content = viewModelCommands.front().content();
    ASSERT_NE(content, nullptr);
    // The id differs from step to step while the stack id is shared, which lets the steps count as
    // one place in the stack.
    EXPECT_EQ(content->id(), QStringLiteral("onboarding.third"));
    EXPECT_EQ(content->stackID(), QStringLiteral("onboarding"));
    EXPECT_EQ(content->priority(), 10004);
    // For a base of 190 × 38 the step is 200 wider and 215 higher.
    EXPECT_EQ(content->size(190, 38), QSizeF(390, 253));
    EXPECT_TRUE(handler->hasPresentedOnboardingThisSession());
    // A restart resumes there.
    auto restarted = makeHandler();
    EXPECT_EQ(restarted->resumedStep(), OnboardingSteps::third);
}

TEST_F(NotchOnboardingEventsHandlerTest, JunkStoredStepsResumeAtTheFirst)
{
    // A stored step counts only as an exact, case-sensitive name: "Second" with a capital is
    // refused, and the number 2 is not read as the second step.
    for (const QVariant& junk : {QVariant(QString()), QVariant(QStringLiteral("Second")), QVariant(qint64(2))}) {
        defaults.setValue(QStringLiteral("settings.general.onboardingStep"), junk);
        EXPECT_EQ(makeHandler()->resumedStep(), OnboardingSteps::first) << junk.toString().toStdString();
    }
}

TEST_F(NotchOnboardingEventsHandlerTest, OnlyATrueLegacyFlagMeansSeen)
{
    defaults.setValue(QStringLiteral("hasSeenOnboarding"), QStringLiteral("yes"));
    // Building the handler is enough to carry the old flag over, so the result is thrown away. The
    // string "yes" is not a boolean true, and nothing is written under the new key.
    makeHandler();
    EXPECT_FALSE(defaults.storedValue(QStringLiteral("settings.general.hasSeenOnboarding")).isValid());
    defaults.setValue(QStringLiteral("hasSeenOnboarding"), true);
    auto handler = makeHandler();
    EXPECT_TRUE(defaults.boolValue(QStringLiteral("settings.general.hasSeenOnboarding")));
    // Carrying the flag over leaves the old key in place; finish() is what removes it, as the next
    // test checks.
    EXPECT_TRUE(defaults.storedValue(QStringLiteral("hasSeenOnboarding")).isValid());
    int shows = 0;
    handler->checkFirstLaunch([&] { ++shows; });
    // Goes well past the one-second delay, so a step that was wrongly scheduled would have been
    // counted.
    scheduler.advance(2);
    EXPECT_EQ(shows, 0);
    // When onboarding was already seen, the launch check goes straight on to what follows it: now
    // playing is restored and the home pages are shown.
    EXPECT_EQ(nowPlayingRestores, 1);
    EXPECT_EQ(homePageShows, 1);
}

TEST_F(NotchOnboardingEventsHandlerTest, FinishingWritesTheFlagsHidesEveryStepAndRestores)
{
    // An old flag of false does not count as seen, but it gives finish() a key to remove.
    defaults.setValue(QStringLiteral("hasSeenOnboarding"), false);
    // With the home pages switched off, finishing must leave showHomePages uncalled, hence the
    // count of 0 below.
    homePagesEnabled = false;
    auto handler = makeHandler();
    handler->present(OnboardingSteps::second);
    handler->finish();
    EXPECT_TRUE(defaults.boolValue(QStringLiteral("settings.general.hasSeenOnboarding")));
    EXPECT_EQ(defaults.stringValue(QStringLiteral("settings.general.onboardingStep"), QStringLiteral("x")), QString());
    EXPECT_FALSE(defaults.storedValue(QStringLiteral("hasSeenOnboarding")).isValid());
    // Only the second step was presented, yet all four are hidden, in step order.
    QStringList hidden;
    for (const NotchState& command : engineCommands) {
        EXPECT_EQ(command.kind(), NotchState::Kind::hideLiveActivity);
        hidden.append(command.id());
    }
    EXPECT_EQ(hidden,
        (QStringList {QStringLiteral("onboarding.first"), QStringLiteral("onboarding.second"),
            QStringLiteral("onboarding.third"), QStringLiteral("onboarding.fourth")}));
    EXPECT_EQ(nowPlayingRestores, 1);
    EXPECT_EQ(homePageShows, 0);
    // Activities held back during onboarding are replayed once, when it finishes.
    EXPECT_EQ(deferredReplays, 1);
}

TEST_F(NotchOnboardingEventsHandlerTest, IsActiveWhileAStepIsInEitherSlot)
{
    auto handler = makeHandler();
    EXPECT_FALSE(handler->isOnboardingActive());
    model.temporaryNotificationContent = std::make_shared<OnboardingNotchContent>(OnboardingSteps::fourth, nullptr);
    EXPECT_TRUE(handler->isOnboardingActive());
    // Emptied so that the next answer can come only from the live activity slot.
    model.temporaryNotificationContent.reset();
    model.liveActivityContent = std::make_shared<OnboardingNotchContent>(OnboardingSteps::first, nullptr);
    EXPECT_TRUE(handler->isOnboardingActive());
}

TEST(OnboardingNotchContent, EveryStepWaitsToBeFinishedAndKeepsItsPlaceInTheStack)
{
    // Tries the two ends of the sequence, the first and the fourth step.
    for (const OnboardingSteps step : {OnboardingSteps::first, OnboardingSteps::fourth}) {
        const OnboardingNotchContent content(step, nullptr);
        EXPECT_TRUE(content.awaitsCompletion());
        EXPECT_EQ(content.stackID(), QStringLiteral("onboarding"));
        EXPECT_FALSE(content.isRestorable());
    }
}

TEST_F(NotchOnboardingEventsHandlerTest, TheStepButtonsOpenTheSettingsWhereTheyShould)
{
    auto handler = makeHandler();
    handler->openPermissions();
    handler->openSettings();
    EXPECT_EQ(settingsTargets,
        (QList<SettingsDeepLinkTarget> {SettingsDeepLinkTarget::subPage(QStringLiteral("permissions")),
            SettingsDeepLinkTarget::section(QStringLiteral("general"))}));
    // An unknown step name is dropped without a command. The list was never cleared, so this also
    // shows that the two settings buttons sent nothing to the view model.
    handler->presentStep(QStringLiteral("nonsense"));
    EXPECT_TRUE(viewModelCommands.empty());
}

} // namespace
} // namespace larkspire
