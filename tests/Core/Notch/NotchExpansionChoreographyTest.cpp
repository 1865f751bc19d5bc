/*
 * Checks how the view model expands content, including content that has not arrived yet. A request
 * for an absent activity is looked for repeatedly for about half a second; when the activity turns
 * up it expands after a short settling time, otherwise the request is dropped. Presenting above
 * the current content sets the engine's boost first, so the activity comes out on top once it
 * arrives. The tests move the clock in small steps, because the result depends on when the content
 * arrives within the wait.
 */
#include "NotchViewModelFixture.h"

namespace larkspire::testing {
namespace {

// The expansion steps, played through the view model that wires them.
using NotchExpansionChoreographyTest = NotchViewModelFixture;

TEST_F(NotchExpansionChoreographyTest, ExpandsContentThatArrivesLater)
{
    viewModel->expandActiveLiveActivity(QStringLiteral("late"));
    // The activity is sent 0.1 s into the wait, well before the request is given up.
    clock.advance(0.1);
    viewModel->send(NotchState::showLiveActivity(expandable(QStringLiteral("late"))));
    settle();
    const double arrived = clock.now();
    // Runs one task at a time to stop at the moment of expansion. The loop also ends when no task
    // is left, and the check below then fails instead of hanging.
    while (!viewModel->notchModel().isLiveActivityExpanded && clock.runNext()) {
    }
    EXPECT_TRUE(viewModel->notchModel().isLiveActivityExpanded);
    // The check after the arrival finds it, then the expansion settles for 16 ms.
    EXPECT_LE(clock.now() - arrived, 0.025 + 0.016 + 1e-9);
}

TEST_F(NotchExpansionChoreographyTest, GivesUpOnContentThatNeverArrives)
{
    viewModel->expandActiveLiveActivity(QStringLiteral("never"));
    // Still waiting at 0.49 s and finished by 0.51 s, with no task left on the clock.
    clock.advance(0.49);
    EXPECT_TRUE(viewModel->isExpansionPending());
    clock.advance(0.02);
    EXPECT_FALSE(viewModel->isExpansionPending());
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST_F(NotchExpansionChoreographyTest, ANewExpansionRequestCancelsTheWait)
{
    viewModel->expandActiveLiveActivity(QStringLiteral("first"));
    viewModel->expandActiveLiveActivity(QStringLiteral("second"));
    // Content for the replaced request arrives, but nothing waits for it any more. One second also
    // outlasts the wait for "second".
    viewModel->send(NotchState::showLiveActivity(expandable(QStringLiteral("first"))));
    settle();
    clock.advance(1);
    EXPECT_FALSE(viewModel->notchModel().isLiveActivityExpanded);
}

TEST_F(NotchExpansionChoreographyTest, TapOnContentWithItsOwnTapActionRunsItInsteadOfExpanding)
{
    int shelfRequests = 0;
    showLive(item(QStringLiteral("test.shelf"), {.isExpandable = true, .tapAction = [&] { ++shelfRequests; }}));
    viewModel->handleActiveContentTap();
    clock.advance(0.5);
    EXPECT_EQ(shelfRequests, 1);
    EXPECT_FALSE(viewModel->notchModel().isLiveActivityExpanded);

    // Turning tap-to-expand off silences the content's own action too, so the count stays at 1.
    settings.tapToExpand = false;
    viewModel->handleActiveContentTap();
    EXPECT_EQ(shelfRequests, 1);

    settings.tapToExpand = true;
    showLive(expandable(QStringLiteral("download.active"), 5));
    viewModel->handleActiveContentTap();
    clock.advance(0.5);
    EXPECT_TRUE(viewModel->notchModel().isLiveActivityExpanded);
}

TEST_F(NotchExpansionChoreographyTest, PresentAboveBoostsAnActivityThatIsNotThereYet)
{
    showLive(expandable(QStringLiteral("a"), 5));
    viewModel->presentAboveCurrentContentWhileOpen(QStringLiteral("test.home"));
    // The boost is set by id, before any content with that id exists.
    EXPECT_EQ(viewModel->engine().presentationBoostID(), QStringLiteral("test.home"));
    // At -10000 the activity would sort below "a" (5), so the boost alone can bring it on top.
    viewModel->send(NotchState::showLiveActivity(item(
        QStringLiteral("test.home"), {.priority = -10000, .isExpandable = true, .handsBackToActivityBeneath = true})));
    clock.advance(1);
    EXPECT_EQ(displayedLive(), QStringLiteral("test.home"));
    EXPECT_TRUE(viewModel->notchModel().isLiveActivityExpanded);
    EXPECT_EQ(viewModel->activityBeneathHome(), QStringLiteral("a"));
}

TEST_F(NotchExpansionChoreographyTest, OnlyContentThatHandsBackNamesTheActivityBeneath)
{
    showLive(expandable(QStringLiteral("a"), 5));
    viewModel->presentAboveCurrentContentWhileOpen(QStringLiteral("test.other"));
    // Set up like the test above but without handsBackToActivityBeneath, so "a" lies beneath and
    // is still not named.
    viewModel->send(NotchState::showLiveActivity(expandable(QStringLiteral("test.other"), -10000)));
    clock.advance(1);
    ASSERT_EQ(displayedLive(), QStringLiteral("test.other"));
    ASSERT_TRUE(viewModel->notchModel().isLiveActivityExpanded);
    EXPECT_EQ(viewModel->activityBeneathHome(), std::nullopt);
}

} // namespace
} // namespace larkspire::testing
