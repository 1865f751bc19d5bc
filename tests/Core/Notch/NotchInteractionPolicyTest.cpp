/*
 * Checks when the view model allows expanding, collapsing, dismissing, restoring and opening the
 * home page by gesture. Each answer combines the user's settings, the state of the screen (locked,
 * menu bar revealed, activities hidden) and the flags of the presented content. Tests present
 * content, change one condition at a time and ask again, so an answer that flips can be put down
 * to that condition. The answers are worked out at the time of asking, and a changed setting
 * counts from the next question on.
 */
#include "NotchViewModelFixture.h"

namespace larkspire::testing {
namespace {

// The gesture answers, asked through the view model that feeds them its presentation.
using NotchInteractionPolicyTest = NotchViewModelFixture;

TEST_F(NotchInteractionPolicyTest, RevealedMenuBarBlocksEveryExpansion)
{
    showLive(expandable(QStringLiteral("a")));
    // Makes sure expansion is possible to begin with, so the refusals below come from the menu
    // bar.
    ASSERT_TRUE(viewModel->shouldExpandActiveContentOnHover());
    viewModel->setMenuBarRevealed(true);
    for (const auto interaction : allCases<NotchExpandInteraction>()) {
        settings.expandInteraction = interaction;
        EXPECT_FALSE(viewModel->canExpandActiveLiveActivity());
        EXPECT_FALSE(viewModel->shouldExpandActiveContentOnClick());
        EXPECT_FALSE(viewModel->shouldExpandActiveContentOnPressAndHold());
        EXPECT_FALSE(viewModel->shouldExpandActiveContentOnHover());
    }
}

// What lies over the live activity: nothing, a notice that may expand while locked, or one that
// must stay collapsed.
enum class LockedNotice { none, ordinary, keptCollapsed };

// One combination of live activity and notice on a locked screen, with the expected answer.
struct LockedCase {
    bool liveExpandsWhileLocked;
    LockedNotice notice;
    bool canExpand;
};

class LockedExpansionTest : public NotchInteractionPolicyTest, public ::testing::WithParamInterface<LockedCase> { };

TEST_P(LockedExpansionTest, OnlyTheLockScreenActivityOrANoticeThatMayExpands)
{
    showLive(
        item(QStringLiteral("live"), {.isExpandable = true, .expandsWhileLocked = GetParam().liveExpandsWhileLocked}));
    if (GetParam().notice != LockedNotice::none) {
        showTemporary(item(QStringLiteral("notice"),
            {.isExpandable = true, .staysCollapsedWhileLocked = GetParam().notice == LockedNotice::keptCollapsed}));
    }
    // Locked after the content is on screen, so the same content is judged under the lock.
    viewModel->setLocked(true);
    EXPECT_EQ(viewModel->canExpandActiveLiveActivity(), GetParam().canExpand);
}

// The notice on top decides. An ordinary one may expand even if the live activity may not, and one
// kept collapsed refuses even if the live activity beneath would be allowed to expand.
INSTANTIATE_TEST_SUITE_P(Cases, LockedExpansionTest,
    ::testing::Values(LockedCase {true, LockedNotice::none, true}, LockedCase {false, LockedNotice::none, false},
        LockedCase {true, LockedNotice::keptCollapsed, false}, LockedCase {true, LockedNotice::ordinary, true},
        LockedCase {false, LockedNotice::ordinary, true}));

TEST_F(NotchInteractionPolicyTest, FullscreenHidingRefusesOnlyLiveActivityGestures)
{
    showLive(expandable(QStringLiteral("a")));
    viewModel->setActivityPresentationHidden(true);
    EXPECT_FALSE(viewModel->canExpandActiveLiveActivity());
    EXPECT_FALSE(viewModel->canDismissWithTrackpadSwipe());
    // The activity is still hidden. The answers turn to yes because the presented content is now a
    // temporary notification, which the hiding does not cover.
    showTemporary(expandable(QStringLiteral("n")));
    EXPECT_TRUE(viewModel->canExpandActiveLiveActivity());
    EXPECT_TRUE(viewModel->canDismissWithTrackpadSwipe());
    EXPECT_TRUE(viewModel->canDismissWithMouseDrag());
}

TEST_F(NotchInteractionPolicyTest, DismissGesturesFollowTheirSettingsAndTheContent)
{
    // Content that awaits completion cannot be swiped away.
    showLive(item(QStringLiteral("walkThrough"), {.awaitsCompletion = true}));
    EXPECT_FALSE(viewModel->canDismissWithTrackpadSwipe());
    showLive(
        item(QStringLiteral("idle"), {.priority = 5, .isExpandable = true, .isDismissableOnlyWhenExpanded = true}));
    // Refused until expandNow, because this content can be dismissed only in its expanded form.
    EXPECT_FALSE(viewModel->canDismissWithTrackpadSwipe());
    expandNow();
    EXPECT_TRUE(viewModel->canDismissWithTrackpadSwipe());
    settings.swipeDismiss = false;
    EXPECT_FALSE(viewModel->canDismissWithTrackpadSwipe());
    settings.swipeDismiss = true;
    settings.mouseDrag = false;
    // Without mouse drag the swipe still works, so the two gestures have separate switches.
    EXPECT_FALSE(viewModel->canDismissWithMouseDrag());
    EXPECT_TRUE(viewModel->canDismissWithTrackpadSwipe());
}

TEST_F(NotchInteractionPolicyTest, RestoreNeedsSomethingDismissedAndNoLock)
{
    showLive(item(QStringLiteral("a")));
    // Nothing has been dismissed yet, so there is nothing to bring back.
    EXPECT_FALSE(viewModel->canRestoreWithTrackpadSwipe());
    viewModel->dismissActiveContent();
    settle();
    EXPECT_TRUE(viewModel->canRestoreWithTrackpadSwipe());
    EXPECT_TRUE(viewModel->canRestoreWithMouseDrag());
    settings.swipeRestore = false;
    // The swipe-restore setting governs the mouse drag as well as the trackpad swipe.
    EXPECT_FALSE(viewModel->canRestoreWithMouseDrag());
    settings.swipeRestore = true;
    viewModel->setLocked(true);
    // The dismissal is still there and the setting is on again, so the refusal comes from the
    // lock.
    EXPECT_FALSE(viewModel->canRestoreDismissedContent());
}

TEST_F(NotchInteractionPolicyTest, HoverOpensHomeOnlyWithAPolicyThatAgrees)
{
    showLive(item(QStringLiteral("test.live")));
    // Without a policy the answer is no.
    EXPECT_FALSE(viewModel->shouldOpenHomePageOnHover());
    // Captured by reference, so the test can change the policy's answer later without setting a
    // new policy.
    bool answer = true;
    viewModel->setHomePageHoverPolicy([&](const NotchContentProtocol& content) {
        EXPECT_EQ(content.id(), QStringLiteral("test.live"));
        return answer;
    });
    EXPECT_TRUE(viewModel->shouldOpenHomePageOnHover());
    answer = false;
    EXPECT_FALSE(viewModel->shouldOpenHomePageOnHover());
    answer = true;
    // The policy agrees, but hovering is not the chosen way to expand, so the answer is still no.
    settings.expandInteraction = NotchExpandInteraction::click;
    EXPECT_FALSE(viewModel->shouldOpenHomePageOnHover());
}

TEST_F(NotchInteractionPolicyTest, CollapseOnHoverLeavesOnlyForExpandedContent)
{
    showLive(expandable(QStringLiteral("a")));
    // Collapsed content has nothing to collapse, whatever the setting says.
    EXPECT_FALSE(viewModel->shouldCollapseActiveContentOnHoverLeaves());
    expandNow();
    EXPECT_TRUE(viewModel->shouldCollapseActiveContentOnHoverLeaves());
    settings.collapseInteraction = NotchCollapseInteraction::click;
    EXPECT_FALSE(viewModel->shouldCollapseActiveContentOnHoverLeaves());
}

} // namespace
} // namespace larkspire::testing
