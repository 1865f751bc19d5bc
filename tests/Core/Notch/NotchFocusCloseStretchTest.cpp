#include "NotchViewModelFixture.h"

namespace larkspire::testing {
namespace {

// The Focus-close stretch and its effect on the interactive size.
using NotchFocusCloseStretchTest = NotchViewModelFixture;

TEST_F(NotchFocusCloseStretchTest, FocusCloseStretchesThenCompletes)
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

} // namespace
} // namespace larkspire::testing
