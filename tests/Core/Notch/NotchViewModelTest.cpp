/*
 * Checks NotchViewModel from the outside: the geometry it works out from screen metrics and
 * settings, what it displays under the menu bar, fullscreen and lock flags, and how commands on
 * the presented content play out. Most tests show content through the fixture, change one
 * condition and read the derived values. Where a delay matters, the test reads once before and
 * once after it turns the clock.
 */
#include "NotchViewModelFixture.h"

#include <QSignalSpy>

#include <limits>

namespace larkspire::testing {
namespace {

// Dimensions

struct DimensionCase {
    // The first five fields are the input, and the last four are what the model should hold
    // afterwards.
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
    // The fixture built the view model while there were no metrics, so the geometry has to be
    // worked out again once they are set.
    viewModel->updateDimensions();
    const NotchModel& model = viewModel->notchModel();
    // The table lists widths and scales rounded, such as 35.7 and 1.379, which is why these two
    // get wider tolerances than the height.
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
    // Losing the screen keeps the last known geometry, 194, and does not go back to the initial
    // 190.
    metrics.reset();
    viewModel->updateDimensions();
    EXPECT_EQ(viewModel->notchModel().baseWidth, 194);
    EXPECT_EQ(viewModel->topInset(), 32);
}

TEST_F(NotchViewModelFixture, DimensionUpdateDeliversFourModels)
{
    int deliveries = 0;
    // dropFirst leaves out the first delivery, so the counter sees only what the update below
    // causes.
    auto token = viewModel->notchModelPublisher().subscribe(
        nullptr, [&](const NotchModel&) { ++deliveries; }, {.dropFirst = true});
    metrics = NotchScreenMetrics {1440, 0, std::nullopt};
    viewModel->updateDimensions();
    // One call reaches subscribers four times, so a subscriber has to cope with several models for
    // a single update.
    EXPECT_EQ(deliveries, 4);
}

// Displayed model

TEST_F(NotchViewModelFixture, RevealedMenuBarHidesOnlyACollapsedLiveActivityAlone)
{
    showLive(item(QStringLiteral("download.active")));
    viewModel->setMenuBarRevealed(true);
    EXPECT_EQ(displayedLive(), QString());
    EXPECT_FALSE(viewModel->shouldRenderStroke());
    // The hidden activity no longer adds its 40, which leaves the bare notch.
    EXPECT_EQ(viewModel->displayedSize(), QSizeF(190, 38));

    // The menu bar is still revealed here, so the notice is displayed in spite of it.
    showTemporary(item(QStringLiteral("wifi.connected")));
    EXPECT_EQ(viewModel->displayedContentID(), QStringLiteral("wifi.connected"));
    EXPECT_TRUE(viewModel->shouldRenderStroke());
}

TEST_F(NotchViewModelFixture, FullscreenHidingKeepsNoticesAndYieldsToTheLockScreen)
{
    showLive(item(QStringLiteral("nowPlaying")));
    // Attached after the activity is shown, so that its arrival is not counted.
    QSignalSpy hasContent(viewModel.get(), &NotchViewModel::hasDisplayedContentChanged);
    viewModel->setActivityPresentationHidden(true);
    EXPECT_EQ(displayedLive(), QString());
    EXPECT_FALSE(viewModel->hasDisplayedContent());
    EXPECT_EQ(hasContent.count(), 1);

    // The hiding flag stays set; the lock alone brings the activity back, and unlocking hides it
    // again before the notice arrives.
    viewModel->setLocked(true);
    EXPECT_EQ(displayedLive(), QStringLiteral("nowPlaying"));
    viewModel->setLocked(false);

    showTemporary(item(QStringLiteral("charger")));
    EXPECT_EQ(viewModel->displayedContentID(), QStringLiteral("charger"));
    EXPECT_TRUE(viewModel->hasDisplayedContent());
}

struct CoveringCase {
    double extraWidth;
    // Empty means that no activity counts as covering the menu bar.
    std::optional<double> expected;
};

class MenuBarCoveringTest : public NotchViewModelFixture, public ::testing::WithParamInterface<CoveringCase> { };

TEST_P(MenuBarCoveringTest, OnlyActivitiesClearlyWiderThanTheNotch)
{
    showLive(item(QStringLiteral("a"), {.widthExtra = GetParam().extraWidth}));
    EXPECT_EQ(viewModel->menuBarCoveringActivityWidth(), GetParam().expected);
}

// With a base of 190, an extra of 4 is still too little and 4.5 is enough. The value reported is
// the full width, 194.5, and not the excess.
INSTANTIATE_TEST_SUITE_P(Cases, MenuBarCoveringTest,
    ::testing::Values(CoveringCase {4, std::nullopt}, CoveringCase {4.5, 194.5}, CoveringCase {100, 290}));

TEST_F(NotchViewModelFixture, MenuBarCoveringWidthIsNoneWhileLockedOrWithANotice)
{
    showLive(item(QStringLiteral("a"), {.widthExtra = 100}));
    viewModel->setLocked(true);
    EXPECT_FALSE(viewModel->menuBarCoveringActivityWidth());
    // Unlocks first, so that the notice is the only reason left for the missing width.
    viewModel->setLocked(false);
    showTemporary(item(QStringLiteral("n")));
    EXPECT_FALSE(viewModel->menuBarCoveringActivityWidth());
}

TEST_F(NotchViewModelFixture, MenuBarRevealAnimatesOncePerChange)
{
    QSignalSpy revealed(viewModel.get(), &NotchViewModel::isMenuBarRevealedChanged);
    viewModel->setMenuBarRevealed(true);
    // Revealing the menu bar hides the activity, so it takes the hide animation, and covering it
    // again takes the show animation.
    EXPECT_EQ(viewModel->changeAnimation(), viewModel->animations().contentHide);
    viewModel->setMenuBarRevealed(true);
    // The second call passes the same value and sends no signal.
    EXPECT_EQ(revealed.count(), 1);
    viewModel->setMenuBarRevealed(false);
    EXPECT_EQ(viewModel->changeAnimation(), viewModel->animations().contentShow);
}

TEST_F(NotchViewModelFixture, PillCornerRadiusFollowsTheInteractiveHeight)
{
    showLive(item(QStringLiteral("a")));
    // Half the height: 38 / 2 at rest, and 48 / 2 once a full restore swipe has added 10.
    EXPECT_DOUBLE_EQ(viewModel->dynamicIslandCornerRadius(), 19);
    viewModel->updateSwipeStretch(SwipeInteraction::restore, 1);
    EXPECT_DOUBLE_EQ(viewModel->dynamicIslandCornerRadius(), 24);
}

// Commands on the presented content

TEST_F(NotchViewModelFixture, DismissLeavesCollapsedContentThatOnlyGoesWhenExpandedAlone)
{
    showLive(item(QStringLiteral("test.home"), {.isExpandable = true, .isDismissableOnlyWhenExpanded = true}));
    viewModel->dismissActiveContent();
    settle();
    // The first dismissal does nothing because the content is collapsed. Once it is expanded, the
    // second one only folds it up, and it stays displayed.
    EXPECT_EQ(displayedLive(), QStringLiteral("test.home"));
    expandNow();
    viewModel->dismissActiveContent();
    settle();
    EXPECT_FALSE(viewModel->notchModel().isLiveActivityExpanded);
    EXPECT_EQ(displayedLive(), QStringLiteral("test.home"));
}

TEST_F(NotchViewModelFixture, ClosingLinkWithReducedMotionOpensAndHidesAtOnce)
{
    makeViewModel(true);
    int opened = 0;
    showLive(
        item(QStringLiteral("test.closing"), {.windowLink = [&] { ++opened; }, .closesWhenWindowLinkOpens = true}));
    viewModel->openActiveWindowLink();
    // Read before the clock moves: with reduced motion there is no delay ahead of the link. Hiding
    // still goes through the queue and needs settle().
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
    // Content without closesWhenWindowLinkOpens opens its link and stays installed.
    EXPECT_TRUE(viewModel->isLiveActivityInstalled(QStringLiteral("test.link")));

    // The first item is still there, so this one needs the higher priority to become the active
    // content.
    showLive(item(QStringLiteral("test.closing"),
        {.priority = 2, .windowLink = [&] { ++opened; }, .closesWhenWindowLinkOpens = true}));
    viewModel->openActiveWindowLink();
    // Still 1: the link waits while the stretch, a negative width, is under way, and 0.1 on the
    // clock is enough for it to open.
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
    // This and the next three calls are all made before the view model is destroyed, so anything
    // they leave on the clock comes due without it. The completion still has to run, exactly once,
    // since its caller is waiting for it.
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
    // Reads its priority through a shared pointer, so the test can change it after the content has
    // been handed over.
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
    // Posting alone changes nothing yet: 5 still leads although the timer now has 9. The new order
    // takes effect only after the clock has run.
    EXPECT_EQ(displayedLive(), QStringLiteral("download.active"));
    clock.runUntilIdle();
    settle();
    EXPECT_EQ(displayedLive(), QStringLiteral("timer"));
}

} // namespace
} // namespace larkspire::testing
