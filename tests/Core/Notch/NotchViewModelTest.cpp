#include "NotchViewModelFixture.h"

#include <QSignalSpy>

#include <cmath>
#include <limits>

namespace larkspire::testing {
namespace {

// Dimensions

struct DimensionCase {
    double screenWidth;
    double topInset;
    std::optional<QSizeF> housing;
    qint64 widthAdjustment;
    qint64 heightAdjustment;
    double baseWidth;
    double baseHeight;
    double scale;
    bool isDynamicIsland;
};

class NotchDimensionsTest : public NotchViewModelFixture, public ::testing::WithParamInterface<DimensionCase> { };

TEST_P(NotchDimensionsTest, BaseSizeFollowsScreenAndSettings)
{
    const auto& param = GetParam();
    metrics = NotchScreenMetrics {param.screenWidth, param.topInset, param.housing};
    settings.width = param.widthAdjustment;
    settings.height = param.heightAdjustment;
    viewModel->updateDimensions();
    const NotchModel& model = viewModel->notchModel();
    EXPECT_NEAR(model.baseWidth, param.baseWidth, 0.05);
    EXPECT_NEAR(model.baseHeight, param.baseHeight, 1e-9);
    EXPECT_NEAR(model.scale, param.scale, 0.001);
    EXPECT_EQ(model.isDynamicIsland, param.isDynamicIsland);
    EXPECT_EQ(viewModel->topInset(), param.topInset);
    // Whatever the settings, no size or radius goes negative.
    EXPECT_GE(model.cornerRadius().top, 0);
    EXPECT_GT(model.size().width(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, NotchDimensionsTest,
    ::testing::Values(DimensionCase {1440, 32, QSizeF(180, 32), 0, 0, 194, 32, 1, false},
        DimensionCase {3000, 24, std::nullopt, 0, 0, 262.0, 26, 1.379, false},
        DimensionCase {1440, 0, std::nullopt, 0, 0, 102, 25, 1, true},
        DimensionCase {400, 0, std::nullopt, 0, 0, 35.7, 25, 0.35, true},
        DimensionCase {1440, 32, QSizeF(180, 32), 10, -4, 204, 28, 1, false},
        DimensionCase {1440, 0, std::nullopt, -5000, -400, 1, 12, 1, true},
        DimensionCase {1440, 32, QSizeF(180, 32), std::numeric_limits<qint32>::min(), -30, 1, 12, 1, false}));

TEST_F(NotchViewModelFixture, WithoutAScreenTheGeometryIsKept)
{
    EXPECT_EQ(viewModel->notchModel().baseWidth, 190);
    EXPECT_EQ(viewModel->notchModel().baseHeight, 38);
    metrics = NotchScreenMetrics {1440, 32, QSizeF(180, 32)};
    viewModel->updateDimensions();
    metrics.reset();
    viewModel->updateDimensions();
    EXPECT_EQ(viewModel->notchModel().baseWidth, 194);
    EXPECT_EQ(viewModel->topInset(), 32);
}

TEST_F(NotchViewModelFixture, DimensionUpdateDeliversFourModels)
{
    int deliveries = 0;
    auto token = viewModel->notchModelPublisher().subscribe(
        nullptr, [&](const NotchModel&) { ++deliveries; }, {.dropFirst = true});
    metrics = NotchScreenMetrics {1440, 0, std::nullopt};
    viewModel->updateDimensions();
    EXPECT_EQ(deliveries, 4);
}

// Displayed model

TEST_F(NotchViewModelFixture, RevealedMenuBarHidesOnlyACollapsedLiveActivityAlone)
{
    showLive(item(QStringLiteral("download.active")));
    viewModel->setMenuBarRevealed(true);
    EXPECT_EQ(displayedLive(), QString());
    EXPECT_FALSE(viewModel->shouldRenderStroke());
    EXPECT_EQ(viewModel->displayedSize(), QSizeF(190, 38));

    showTemporary(item(QStringLiteral("wifi.connected")));
    EXPECT_EQ(viewModel->displayedContentID(), QStringLiteral("wifi.connected"));
    EXPECT_TRUE(viewModel->shouldRenderStroke());
}

TEST_F(NotchViewModelFixture, FullscreenHidingKeepsNoticesAndYieldsToTheLockScreen)
{
    showLive(item(QStringLiteral("nowPlaying")));
    QSignalSpy hasContent(viewModel.get(), &NotchViewModel::hasDisplayedContentChanged);
    viewModel->setActivityPresentationHidden(true);
    EXPECT_EQ(displayedLive(), QString());
    EXPECT_FALSE(viewModel->hasDisplayedContent());
    EXPECT_EQ(hasContent.count(), 1);

    viewModel->setLocked(true);
    EXPECT_EQ(displayedLive(), QStringLiteral("nowPlaying"));
    viewModel->setLocked(false);

    showTemporary(item(QStringLiteral("charger")));
    EXPECT_EQ(viewModel->displayedContentID(), QStringLiteral("charger"));
    EXPECT_TRUE(viewModel->hasDisplayedContent());
}

struct CoveringCase {
    double extraWidth;
    std::optional<double> expected;
};

class MenuBarCoveringTest : public NotchViewModelFixture, public ::testing::WithParamInterface<CoveringCase> { };

TEST_P(MenuBarCoveringTest, OnlyActivitiesClearlyWiderThanTheNotch)
{
    showLive(item(QStringLiteral("a"), {.widthExtra = GetParam().extraWidth}));
    EXPECT_EQ(viewModel->menuBarCoveringActivityWidth(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuBarCoveringTest,
    ::testing::Values(CoveringCase {4, std::nullopt}, CoveringCase {4.5, 194.5}, CoveringCase {100, 290}));

TEST_F(NotchViewModelFixture, MenuBarCoveringWidthIsNoneWhileLockedOrWithANotice)
{
    showLive(item(QStringLiteral("a"), {.widthExtra = 100}));
    viewModel->setLocked(true);
    EXPECT_FALSE(viewModel->menuBarCoveringActivityWidth());
    viewModel->setLocked(false);
    showTemporary(item(QStringLiteral("n")));
    EXPECT_FALSE(viewModel->menuBarCoveringActivityWidth());
}

// Swipe stretch and its effects

TEST_F(NotchViewModelFixture, SwipeStretchShapesTheInteractiveSize)
{
    showLive(item(QStringLiteral("a"), {.widthExtra = 110}));
    viewModel->updateSwipeStretch(SwipeInteraction::dismiss, 1);
    EXPECT_EQ(viewModel->interactiveNotchSize(), QSizeF(256, 38));
    EXPECT_DOUBLE_EQ(viewModel->contentResizeOpacity(), 0.8);
    EXPECT_DOUBLE_EQ(viewModel->contentResizeBlurRadius(), 8);
    viewModel->updateSwipeStretch(SwipeInteraction::restore, 1);
    EXPECT_EQ(viewModel->interactiveNotchSize(), QSizeF(300, 48));

    viewModel->resetSwipeStretch();
    clock.runUntilIdle();
    EXPECT_FALSE(viewModel->swipeInteraction());
    EXPECT_DOUBLE_EQ(viewModel->contentResizeOpacity(), 1);
    EXPECT_DOUBLE_EQ(viewModel->contentResizeBlurRadius(), 0);
    EXPECT_EQ(viewModel->interactiveNotchSize(), QSizeF(300, 38));
}

TEST_F(NotchViewModelFixture, TallContentShrinksInHeightWhenSwipedAway)
{
    showLive(item(QStringLiteral("a"), {.isExpandable = true, .widthExtra = 110, .expandedHeightExtra = 100}));
    expandNow();
    ASSERT_TRUE(viewModel->isDisplayingExpandedLiveActivity());
    viewModel->updateSwipeStretch(SwipeInteraction::dismiss, 1);
    EXPECT_EQ(viewModel->interactiveNotchSize(), QSizeF(300, 138 - 22.08));
}

TEST_F(NotchViewModelFixture, SwipeUpdatesClampAndIgnoreTinyChanges)
{
    QSignalSpy changes(viewModel.get(), &NotchViewModel::swipeStretchChanged);
    viewModel->updateSwipeStretch(SwipeInteraction::dismiss, -3);
    EXPECT_EQ(viewModel->swipeStretchProgress(), 0);
    EXPECT_EQ(viewModel->swipeInteraction(), SwipeInteraction::dismiss);
    viewModel->updateSwipeStretch(SwipeInteraction::dismiss, 0.0005);
    viewModel->updateSwipeStretch(SwipeInteraction::dismiss, std::nan(""));
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(NotchViewModelFixture, AnUpdateRightAfterAResetKeepsTheStretch)
{
    viewModel->updateSwipeStretch(SwipeInteraction::dismiss, 0.5);
    viewModel->resetSwipeStretch();
    viewModel->updateSwipeStretch(SwipeInteraction::dismiss, 0.6);
    clock.runUntilIdle();
    EXPECT_EQ(viewModel->swipeStretchProgress(), 0.6);
    EXPECT_EQ(viewModel->swipeInteractionName(), QStringLiteral("dismiss"));
}

TEST_F(NotchViewModelFixture, MenuBarRevealAnimatesOncePerChange)
{
    QSignalSpy revealed(viewModel.get(), &NotchViewModel::isMenuBarRevealedChanged);
    viewModel->setMenuBarRevealed(true);
    EXPECT_EQ(viewModel->changeAnimation(), viewModel->animations().contentHide);
    viewModel->setMenuBarRevealed(true);
    EXPECT_EQ(revealed.count(), 1);
    viewModel->setMenuBarRevealed(false);
    EXPECT_EQ(viewModel->changeAnimation(), viewModel->animations().contentShow);
}

TEST_F(NotchViewModelFixture, PillCornerRadiusFollowsTheInteractiveHeight)
{
    showLive(item(QStringLiteral("a")));
    EXPECT_DOUBLE_EQ(viewModel->dynamicIslandCornerRadius(), 19);
    viewModel->updateSwipeStretch(SwipeInteraction::restore, 1);
    EXPECT_DOUBLE_EQ(viewModel->dynamicIslandCornerRadius(), 24);
}

// Interaction predicates

TEST_F(NotchViewModelFixture, RevealedMenuBarBlocksEveryExpansion)
{
    showLive(expandable(QStringLiteral("a")));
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

enum class LockedNotice { none, ordinary, keptCollapsed };

struct LockedCase {
    bool liveExpandsWhileLocked;
    LockedNotice notice;
    bool canExpand;
};

class LockedExpansionTest : public NotchViewModelFixture, public ::testing::WithParamInterface<LockedCase> { };

TEST_P(LockedExpansionTest, OnlyTheLockScreenActivityOrANoticeThatMayExpands)
{
    showLive(
        item(QStringLiteral("live"), {.isExpandable = true, .expandsWhileLocked = GetParam().liveExpandsWhileLocked}));
    if (GetParam().notice != LockedNotice::none) {
        showTemporary(item(QStringLiteral("notice"),
            {.isExpandable = true, .staysCollapsedWhileLocked = GetParam().notice == LockedNotice::keptCollapsed}));
    }
    viewModel->setLocked(true);
    EXPECT_EQ(viewModel->canExpandActiveLiveActivity(), GetParam().canExpand);
}

INSTANTIATE_TEST_SUITE_P(Cases, LockedExpansionTest,
    ::testing::Values(LockedCase {true, LockedNotice::none, true}, LockedCase {false, LockedNotice::none, false},
        LockedCase {true, LockedNotice::keptCollapsed, false}, LockedCase {true, LockedNotice::ordinary, true},
        LockedCase {false, LockedNotice::ordinary, true}));

TEST_F(NotchViewModelFixture, FullscreenHidingRefusesOnlyLiveActivityGestures)
{
    showLive(expandable(QStringLiteral("a")));
    viewModel->setActivityPresentationHidden(true);
    EXPECT_FALSE(viewModel->canExpandActiveLiveActivity());
    EXPECT_FALSE(viewModel->canDismissWithTrackpadSwipe());
    showTemporary(expandable(QStringLiteral("n")));
    EXPECT_TRUE(viewModel->canExpandActiveLiveActivity());
    EXPECT_TRUE(viewModel->canDismissWithTrackpadSwipe());
    EXPECT_TRUE(viewModel->canDismissWithMouseDrag());
}

TEST_F(NotchViewModelFixture, DismissGesturesFollowTheirSettingsAndTheContent)
{
    showLive(item(QStringLiteral("walkThrough"), {.awaitsCompletion = true}));
    EXPECT_FALSE(viewModel->canDismissWithTrackpadSwipe());
    showLive(
        item(QStringLiteral("idle"), {.priority = 5, .isExpandable = true, .isDismissableOnlyWhenExpanded = true}));
    EXPECT_FALSE(viewModel->canDismissWithTrackpadSwipe());
    expandNow();
    EXPECT_TRUE(viewModel->canDismissWithTrackpadSwipe());
    settings.swipeDismiss = false;
    EXPECT_FALSE(viewModel->canDismissWithTrackpadSwipe());
    settings.swipeDismiss = true;
    settings.mouseDrag = false;
    EXPECT_FALSE(viewModel->canDismissWithMouseDrag());
    EXPECT_TRUE(viewModel->canDismissWithTrackpadSwipe());
}

TEST_F(NotchViewModelFixture, RestoreNeedsSomethingDismissedAndNoLock)
{
    showLive(item(QStringLiteral("a")));
    EXPECT_FALSE(viewModel->canRestoreWithTrackpadSwipe());
    viewModel->dismissActiveContent();
    settle();
    EXPECT_TRUE(viewModel->canRestoreWithTrackpadSwipe());
    EXPECT_TRUE(viewModel->canRestoreWithMouseDrag());
    settings.swipeRestore = false;
    EXPECT_FALSE(viewModel->canRestoreWithMouseDrag());
    settings.swipeRestore = true;
    viewModel->setLocked(true);
    EXPECT_FALSE(viewModel->canRestoreDismissedContent());
}

TEST_F(NotchViewModelFixture, HoverOpensHomeOnlyWithAPolicyThatAgrees)
{
    showLive(item(QStringLiteral("test.live")));
    EXPECT_FALSE(viewModel->shouldOpenHomePageOnHover());
    bool answer = true;
    viewModel->setHomePageHoverPolicy([&](const NotchContentProtocol& content) {
        EXPECT_EQ(content.id(), QStringLiteral("test.live"));
        return answer;
    });
    EXPECT_TRUE(viewModel->shouldOpenHomePageOnHover());
    answer = false;
    EXPECT_FALSE(viewModel->shouldOpenHomePageOnHover());
    answer = true;
    settings.expandInteraction = NotchExpandInteraction::click;
    EXPECT_FALSE(viewModel->shouldOpenHomePageOnHover());
}

TEST_F(NotchViewModelFixture, CollapseOnHoverLeavesOnlyForExpandedContent)
{
    showLive(expandable(QStringLiteral("a")));
    EXPECT_FALSE(viewModel->shouldCollapseActiveContentOnHoverLeaves());
    expandNow();
    EXPECT_TRUE(viewModel->shouldCollapseActiveContentOnHoverLeaves());
    settings.collapseInteraction = NotchCollapseInteraction::click;
    EXPECT_FALSE(viewModel->shouldCollapseActiveContentOnHoverLeaves());
}

// Expansion

TEST_F(NotchViewModelFixture, ExpandsContentThatArrivesLater)
{
    viewModel->expandActiveLiveActivity(QStringLiteral("late"));
    clock.advance(0.1);
    viewModel->send(NotchState::showLiveActivity(expandable(QStringLiteral("late"))));
    settle();
    const double arrived = clock.now();
    while (!viewModel->notchModel().isLiveActivityExpanded && clock.runNext()) {
    }
    EXPECT_TRUE(viewModel->notchModel().isLiveActivityExpanded);
    // The check after the arrival finds it, then the expansion settles for 16 ms.
    EXPECT_LE(clock.now() - arrived, 0.025 + 0.016 + 1e-9);
}

TEST_F(NotchViewModelFixture, GivesUpOnContentThatNeverArrives)
{
    viewModel->expandActiveLiveActivity(QStringLiteral("never"));
    clock.advance(0.49);
    EXPECT_TRUE(viewModel->isExpansionPending());
    clock.advance(0.02);
    EXPECT_FALSE(viewModel->isExpansionPending());
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST_F(NotchViewModelFixture, ANewExpansionRequestCancelsTheWait)
{
    viewModel->expandActiveLiveActivity(QStringLiteral("first"));
    viewModel->expandActiveLiveActivity(QStringLiteral("second"));
    viewModel->send(NotchState::showLiveActivity(expandable(QStringLiteral("first"))));
    settle();
    clock.advance(1);
    EXPECT_FALSE(viewModel->notchModel().isLiveActivityExpanded);
}

TEST_F(NotchViewModelFixture, TapOnContentWithItsOwnTapActionRunsItInsteadOfExpanding)
{
    int shelfRequests = 0;
    showLive(item(QStringLiteral("test.shelf"), {.isExpandable = true, .tapAction = [&] { ++shelfRequests; }}));
    viewModel->handleActiveContentTap();
    clock.advance(0.5);
    EXPECT_EQ(shelfRequests, 1);
    EXPECT_FALSE(viewModel->notchModel().isLiveActivityExpanded);

    settings.tapToExpand = false;
    viewModel->handleActiveContentTap();
    EXPECT_EQ(shelfRequests, 1);

    settings.tapToExpand = true;
    showLive(expandable(QStringLiteral("download.active"), 5));
    viewModel->handleActiveContentTap();
    clock.advance(0.5);
    EXPECT_TRUE(viewModel->notchModel().isLiveActivityExpanded);
}

TEST_F(NotchViewModelFixture, DismissLeavesCollapsedContentThatOnlyGoesWhenExpandedAlone)
{
    showLive(item(QStringLiteral("test.home"), {.isExpandable = true, .isDismissableOnlyWhenExpanded = true}));
    viewModel->dismissActiveContent();
    settle();
    EXPECT_EQ(displayedLive(), QStringLiteral("test.home"));
    expandNow();
    viewModel->dismissActiveContent();
    settle();
    EXPECT_FALSE(viewModel->notchModel().isLiveActivityExpanded);
    EXPECT_EQ(displayedLive(), QStringLiteral("test.home"));
}

TEST_F(NotchViewModelFixture, PresentAboveBoostsAnActivityThatIsNotThereYet)
{
    showLive(expandable(QStringLiteral("a"), 5));
    viewModel->presentAboveCurrentContentWhileOpen(QStringLiteral("test.home"));
    EXPECT_EQ(viewModel->engine().presentationBoostID(), QStringLiteral("test.home"));
    viewModel->send(NotchState::showLiveActivity(item(
        QStringLiteral("test.home"), {.priority = -10000, .isExpandable = true, .handsBackToActivityBeneath = true})));
    clock.advance(1);
    EXPECT_EQ(displayedLive(), QStringLiteral("test.home"));
    EXPECT_TRUE(viewModel->notchModel().isLiveActivityExpanded);
    EXPECT_EQ(viewModel->activityBeneathHome(), QStringLiteral("a"));
}

TEST_F(NotchViewModelFixture, OnlyContentThatHandsBackNamesTheActivityBeneath)
{
    showLive(expandable(QStringLiteral("a"), 5));
    viewModel->presentAboveCurrentContentWhileOpen(QStringLiteral("test.other"));
    viewModel->send(NotchState::showLiveActivity(expandable(QStringLiteral("test.other"), -10000)));
    clock.advance(1);
    ASSERT_EQ(displayedLive(), QStringLiteral("test.other"));
    ASSERT_TRUE(viewModel->notchModel().isLiveActivityExpanded);
    EXPECT_EQ(viewModel->activityBeneathHome(), std::nullopt);
}

// Focus-close stretch

TEST_F(NotchViewModelFixture, FocusCloseStretchesThenCompletes)
{
    showLive(item(QStringLiteral("test.closing")));
    int completions = 0;
    viewModel->triggerFocusCloseAnimation(QStringLiteral("test.closing"), [&] { ++completions; });
    EXPECT_DOUBLE_EQ(viewModel->focusCloseStretchWidth(), -46);
    EXPECT_DOUBLE_EQ(viewModel->focusCloseStretchHeight(), 40);
    EXPECT_EQ(viewModel->interactiveNotchSize(), QSizeF(184, 78));
    EXPECT_EQ(completions, 0);
    clock.advance(0.1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(viewModel->focusCloseStretchWidth(), 0);

    // A second request while the first still settles completes at once, without a stretch.
    clock.advance(0.1);
    viewModel->triggerFocusCloseAnimation(QStringLiteral("test.closing"), [&] { ++completions; });
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(viewModel->focusCloseStretchWidth(), 0);
    clock.advance(0.3);
    EXPECT_FALSE(viewModel->isFocusCloseAnimating());
}

TEST_F(NotchViewModelFixture, ClosingLinkWithReducedMotionOpensAndHidesAtOnce)
{
    makeViewModel(true);
    int opened = 0;
    showLive(
        item(QStringLiteral("test.closing"), {.windowLink = [&] { ++opened; }, .closesWhenWindowLinkOpens = true}));
    viewModel->openActiveWindowLink();
    EXPECT_EQ(opened, 1);
    settle();
    EXPECT_EQ(displayedLive(), QString());
    EXPECT_FALSE(viewModel->isLiveActivityInstalled(QStringLiteral("test.closing")));
}

TEST_F(NotchViewModelFixture, ClosingLinkStretchesBeforeItOpensAndOtherLinksOpenAtOnce)
{
    int opened = 0;
    showLive(item(QStringLiteral("test.link"), {.priority = 1, .windowLink = [&] { ++opened; }}));
    viewModel->openActiveWindowLink();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(viewModel->isLiveActivityInstalled(QStringLiteral("test.link")));

    showLive(item(QStringLiteral("test.closing"),
        {.priority = 2, .windowLink = [&] { ++opened; }, .closesWhenWindowLinkOpens = true}));
    viewModel->openActiveWindowLink();
    EXPECT_EQ(opened, 1);
    EXPECT_LT(viewModel->focusCloseStretchWidth(), 0);
    clock.advance(0.1);
    EXPECT_EQ(opened, 2);
    settle();
    EXPECT_FALSE(viewModel->isLiveActivityInstalled(QStringLiteral("test.closing")));
}

TEST_F(NotchViewModelFixture, PendingFocusCompletionRunsAfterTheViewModelIsGone)
{
    int completions = 0;
    viewModel->triggerFocusCloseAnimation(QStringLiteral("test.closing"), [&] { ++completions; });
    viewModel->expandActiveLiveActivity(QStringLiteral("x"));
    viewModel->resetSwipeStretch();
    notifications.post(QStringLiteral("Larkspire.notchContentPrioritiesDidChange"));
    viewModel.reset();
    clock.advance(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(NotchViewModelFixture, PriorityChangesReachTheEngineOnALaterTurn)
{
    auto priority = std::make_shared<int>(1);
    class Adjustable final : public TestNotchContent {
    public:
        Adjustable(QString id, std::shared_ptr<int> priority)
            : TestNotchContent({.id = std::move(id)}), priority_(std::move(priority))
        {
        }
        int priority() const override { return *priority_; }

    private:
        std::shared_ptr<int> priority_;
    };
    showLive(std::make_shared<Adjustable>(QStringLiteral("timer"), priority));
    showLive(item(QStringLiteral("download.active"), {.priority = 5}));
    ASSERT_EQ(displayedLive(), QStringLiteral("download.active"));
    *priority = 9;
    notifications.post(QStringLiteral("Larkspire.notchContentPrioritiesDidChange"));
    EXPECT_EQ(displayedLive(), QStringLiteral("download.active"));
    clock.runUntilIdle();
    settle();
    EXPECT_EQ(displayedLive(), QStringLiteral("timer"));
}

} // namespace
} // namespace larkspire::testing
