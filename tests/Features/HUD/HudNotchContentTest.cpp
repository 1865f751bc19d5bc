/*
 * Checks the size, corners, text and identity of the notch content that shows a volume or
 * brightness level. The content is built directly, with a null last argument, and asked for its
 * values without a notch around it. The expected sizes and radii are literal numbers, so a change
 * to the layout shows up here as a failure.
 */
#include "Features/HUD/HudNotchContent.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// Fixes everything but the look, with volume at level 50 and no device name, so the tests that use
// it vary the style and the indicator alone.
HudNotchContent content(HudStyle style, HudIndicatorStyle indicator = HudIndicatorStyle::bar)
{
    return HudNotchContent(
        HudPresentationKind::volume, 50, std::nullopt, {.style = style, .indicatorStyle = indicator}, nullptr);
}

TEST(HudNotchContentTest, EachStyleHasItsSizeOverTheNotchAndInThePill)
{
    // Over a base of 190 by 38 the one-row styles stay 38 high and only widen: compact needs 330
    // with the bar but 275 with the circle. The expanded styles grow downwards instead, to 73 and
    // 103.
    const struct {
        HudStyle style;
        HudIndicatorStyle indicator;
        QSizeF notch;
        QSizeF pill;
    } cases[] = {
        {HudStyle::standard, HudIndicatorStyle::bar, {330, 38}, {300, 38}},
        {HudStyle::compact, HudIndicatorStyle::bar, {330, 38}, {300, 38}},
        {HudStyle::compact, HudIndicatorStyle::circle, {275, 38}, {245, 38}},
        {HudStyle::minimal, HudIndicatorStyle::circle, {270, 38}, {240, 38}},
        {HudStyle::expandedCompact, HudIndicatorStyle::bar, {210, 73}, {285, 68}},
        {HudStyle::expandedDetailed, HudIndicatorStyle::circle, {210, 103}, {285, 98}},
    };
    for (const auto& entry : cases) {
        const HudNotchContent item = content(entry.style, entry.indicator);
        EXPECT_EQ(item.size(190, 38), entry.notch) << rawValue(entry.style).toStdString();
        EXPECT_EQ(item.dynamicIslandSize(190, 38), entry.pill) << rawValue(entry.style).toStdString();
    }
}

TEST(HudNotchContentTest, CornersGrowForTheExpandedStyles)
{
    EXPECT_EQ(content(HudStyle::expandedCompact).cornerRadius(10), (NotchCornerRadii {16, 20}));
    EXPECT_EQ(content(HudStyle::minimal).cornerRadius(10), (NotchCornerRadii {6, 10}));
    EXPECT_DOUBLE_EQ(content(HudStyle::expandedDetailed).dynamicIslandCornerRadius(40), 12);
    EXPECT_DOUBLE_EQ(content(HudStyle::expandedCompact).dynamicIslandCornerRadius(40), 20);
}

TEST(HudNotchContentTest, TheTextIsTheDeviceNameElseTheKindsWord)
{
    const HudNotchContent::Look look;
    EXPECT_EQ(HudNotchContent(HudPresentationKind::volume, 10, std::nullopt, look, nullptr).text(), "Volume");
    EXPECT_EQ(HudNotchContent(HudPresentationKind::brightness, 10, std::nullopt, look, nullptr).text(), "Display");
    const HudNotchContent named(HudPresentationKind::volume, 10, QStringLiteral("Headphones"), look, nullptr);
    EXPECT_EQ(named.text(), "Headphones");
    EXPECT_EQ(named.id(), QStringLiteral("hud.system"));
    EXPECT_FALSE(named.isExpandable());
    // Level 10 takes the speaker without waves, and the device name that replaced the text leaves
    // the icon as it is.
    EXPECT_EQ(named.makeView().properties.value(QStringLiteral("image")), QStringLiteral("speaker.fill"));
}

} // namespace
} // namespace larkspire
