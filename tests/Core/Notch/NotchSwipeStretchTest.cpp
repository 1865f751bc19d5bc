/*
 * Checks how a swipe's progress changes the interactive size, the opacity and the blur of
 * NotchViewModel, and how a reset undoes this. Updates are read back at once, while the resting
 * values after a reset are read once the manual clock has run until idle.
 */
#include "NotchViewModelFixture.h"

#include <QSignalSpy>

#include <cmath>

namespace larkspire::testing {
namespace {

// The swipe stretch and its effects on the sizes the view model derives.
using NotchSwipeStretchTest = NotchViewModelFixture;

TEST_F(NotchSwipeStretchTest, SwipeStretchShapesTheInteractiveSize)
{
    showLive(item(QStringLiteral("a"), {.widthExtra = 110}));
    viewModel->updateSwipeStretch(SwipeInteraction::dismiss, 1);
    // At rest the size is 300 by 38, from 190 + 110. A full dismiss takes 44 off the width, and a
    // full restore below adds 10 to the height instead.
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

TEST_F(NotchSwipeStretchTest, TallContentShrinksInHeightWhenSwipedAway)
{
    showLive(item(QStringLiteral("a"), {.isExpandable = true, .widthExtra = 110, .expandedHeightExtra = 100}));
    expandNow();
    ASSERT_TRUE(viewModel->isDisplayingExpandedLiveActivity());
    viewModel->updateSwipeStretch(SwipeInteraction::dismiss, 1);
    // Expanded content keeps its width of 300 and loses height: 22.08 is 16 percent of 138.
    EXPECT_EQ(viewModel->interactiveNotchSize(), QSizeF(300, 138 - 22.08));
}

TEST_F(NotchSwipeStretchTest, SwipeUpdatesClampAndIgnoreTinyChanges)
{
    QSignalSpy changes(viewModel.get(), &NotchViewModel::swipeStretchChanged);
    viewModel->updateSwipeStretch(SwipeInteraction::dismiss, -3);
    EXPECT_EQ(viewModel->swipeStretchProgress(), 0);
    EXPECT_EQ(viewModel->swipeInteraction(), SwipeInteraction::dismiss);
    viewModel->updateSwipeStretch(SwipeInteraction::dismiss, 0.0005);
    viewModel->updateSwipeStretch(SwipeInteraction::dismiss, std::nan(""));
    // The first update counts although -3 is clamped to 0, because it also sets the interaction.
    // The step of 0.0005 and the NaN add no signal.
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(NotchSwipeStretchTest, AnUpdateRightAfterAResetKeepsTheStretch)
{
    viewModel->updateSwipeStretch(SwipeInteraction::dismiss, 0.5);
    viewModel->resetSwipeStretch();
    viewModel->updateSwipeStretch(SwipeInteraction::dismiss, 0.6);
    // Gives anything the reset left on the clock its chance to run; the newer 0.6 has to survive
    // it.
    clock.runUntilIdle();
    EXPECT_EQ(viewModel->swipeStretchProgress(), 0.6);
    EXPECT_EQ(viewModel->swipeInteractionName(), QStringLiteral("dismiss"));
}

} // namespace
} // namespace larkspire::testing
