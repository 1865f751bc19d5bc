/*
 * Checks how NotchPresentation combines a model with the revealed, hidden and locked flags to
 * decide what is displayed. A parameterised test runs through the 32 combinations of five booleans
 * and compares the direct answers with those read from the displayed model. A separate test pins
 * down when the live activity counts as hidden by fullscreen.
 */
#include "Core/Notch/NotchPresentation.h"

#include "TestNotchContent.h"

#include <gtest/gtest.h>

namespace larkspire::testing {
namespace {

struct PresentationCase {
    bool isExpanded;
    bool hasNotice;
    bool isMenuBarRevealed;
    bool isActivityPresentationHidden;
    bool isLocked;
};

class NotchPresentationRules : public ::testing::TestWithParam<PresentationCase> { };

// The expanded answer is worked out without copying the model; it must agree
// with the displayed model in every combination of the hiding conditions.
TEST_P(NotchPresentationRules, TheExpandedAnswerAgreesWithTheDisplayedModel)
{
    const auto& param = GetParam();
    NotchModel model;
    model.liveActivityContent = makeContent({.id = QStringLiteral("live"), .isExpandable = true});
    model.isLiveActivityExpanded = param.isExpanded;
    if (param.hasNotice) {
        // The notice is expandable too, so the cases include a set expanded flag with expandable
        // content that is not the live activity.
        model.temporaryNotificationContent = makeContent({.id = QStringLiteral("notice"), .isExpandable = true});
    }
    const NotchPresentation presentation {
        model, param.isMenuBarRevealed, param.isActivityPresentationHidden, param.isLocked};
    const NotchModel displayed = presentation.displayedModel();
    const auto content = presentation.displayedContent();
    EXPECT_EQ(content, displayed.presentedContent());
    // The content may be null when everything is hidden, so it is tested before isExpandable is
    // called on it.
    EXPECT_EQ(presentation.isDisplayingExpandedLiveActivity(),
        displayed.isLiveActivityExpanded && content && content->isExpandable());
}

std::vector<PresentationCase> everyCombination()
{
    std::vector<PresentationCase> cases;
    // One bit per field, in the order PresentationCase declares them: 5 is binary 00101 and sets
    // isExpanded and isMenuBarRevealed. Reordering the fields changes which case a number stands
    // for.
    for (int bits = 0; bits < 32; ++bits) {
        cases.push_back({(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0, (bits & 16) != 0});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Combinations, NotchPresentationRules, ::testing::ValuesIn(everyCombination()));

TEST(NotchPresentationTest, FullscreenHidingTakesOnlyTheLiveActivityAndYieldsToTheLock)
{
    NotchModel model;
    model.liveActivityContent = makeContent({.id = QStringLiteral("live")});
    // The three flags are menu bar revealed, activities hidden and locked, in that order.
    EXPECT_TRUE((NotchPresentation {model, false, true, false}).isLiveActivityHiddenByFullscreen());
    EXPECT_FALSE((NotchPresentation {model, false, true, true}).isLiveActivityHiddenByFullscreen());
    model.temporaryNotificationContent = makeContent({.id = QStringLiteral("notice")});
    EXPECT_FALSE((NotchPresentation {model, false, true, false}).isLiveActivityHiddenByFullscreen());
}

} // namespace
} // namespace larkspire::testing
