/*
 * Runs TextFieldFocusRule::isUserFocus() over a table of triggers against one fixed field
 * rectangle. Each row becomes a test of its own, named after the row, so a failure points at the
 * trigger that was judged wrongly.
 */
#include "App/TextFieldFocusRule.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using Kind = TextFieldFocusRule::Trigger::Kind;

struct FocusCase {
    // Ends up in the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    TextFieldFocusRule::Trigger trigger;
    bool accepted;
};

class TextFieldFocusRuleTest : public ::testing::TestWithParam<FocusCase> { };

// The field spans x 100…200, y 50…80.
TEST_P(TextFieldFocusRuleTest, AcceptsOnlyKeysAndPressesNearTheField)
{
    const QRectF field(100, 50, 100, 30);
    EXPECT_EQ(TextFieldFocusRule::isUserFocus(GetParam().trigger, field), GetParam().accepted);
}

// The reach is four pixels, ends included: x 96 and y 84 pass, x 95 and y 45 do not. It counts per
// axis, as the corner press is 3.5 off both ways, almost 5 in a straight line, and still passes.
INSTANTIATE_TEST_SUITE_P(Triggers, TextFieldFocusRuleTest,
    ::testing::Values(FocusCase {"NoEvent", {Kind::None, {150, 60}}, false},
        FocusCase {"OtherEvent", {Kind::Other, {150, 60}}, false},
        FocusCase {"KeyPressAnywhere", {Kind::KeyPress, {0, 0}}, true},
        FocusCase {"PressInside", {Kind::MousePress, {150, 60}}, true},
        FocusCase {"PressFourLeft", {Kind::MousePress, {96, 60}}, true},
        FocusCase {"PressFourBelow", {Kind::MousePress, {150, 84}}, true},
        FocusCase {"PressCornerWithinReach", {Kind::MousePress, {203.5, 46.5}}, true},
        FocusCase {"PressFiveLeft", {Kind::MousePress, {95, 60}}, false},
        FocusCase {"PressFiveAbove", {Kind::MousePress, {150, 45}}, false},
        FocusCase {"PressFarRight", {Kind::MousePress, {260, 60}}, false}),
    [](const ::testing::TestParamInfo<FocusCase>& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace larkspire
