/*
 * Checks the value rules the HUD is drawn from: which icon and colour a level gets, when two
 * events count as equal, and how a stored string turns back into a style. These are plain
 * functions of their arguments, so the tests need no notch, settings or event loop.
 */
#include "Features/HUD/HudEvent.h"
#include "Features/HUD/HudLevelStyling.h"
#include "Features/HUD/HudPresentationKind.h"
#include "Features/HUD/HudStyle.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

TEST(HudTypesTest, TheIconFollowsTheLevel)
{
    // The rows sit on both sides of each threshold: the volume icon changes at 1, 20, 50 and 70,
    // the brightness icon at 50. A level below zero, here -3, counts as muted.
    const struct {
        HudPresentationKind kind;
        int level;
        const char* symbol;
    } cases[] = {
        {HudPresentationKind::volume, -3, "speaker.slash.fill"},
        {HudPresentationKind::volume, 0, "speaker.slash.fill"},
        {HudPresentationKind::volume, 1, "speaker.fill"},
        {HudPresentationKind::volume, 19, "speaker.fill"},
        {HudPresentationKind::volume, 20, "speaker.wave.1.fill"},
        {HudPresentationKind::volume, 49, "speaker.wave.1.fill"},
        {HudPresentationKind::volume, 50, "speaker.wave.2.fill"},
        {HudPresentationKind::volume, 69, "speaker.wave.2.fill"},
        {HudPresentationKind::volume, 70, "speaker.wave.3.fill"},
        {HudPresentationKind::brightness, 49, "sun.min.fill"},
        {HudPresentationKind::brightness, 50, "sun.max.fill"},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(hudSymbolName(entry.kind, entry.level), QLatin1String(entry.symbol)) << entry.level;
    }
}

TEST(HudTypesTest, EventsAreEqualByKindLevelAndName)
{
    EXPECT_EQ(HudEvent::volume(40, std::nullopt), HudEvent::volume(40, std::nullopt));
    EXPECT_NE(HudEvent::volume(40, std::nullopt), HudEvent::volume(40, QStringLiteral("Speakers")));
    EXPECT_NE(HudEvent::display(40), HudEvent::volume(40, std::nullopt));
}

TEST(HudTypesTest, RawValuesMatchExactly)
{
    EXPECT_EQ(fromRawValue<HudStyle>(u"expandedDetailed"), HudStyle::expandedDetailed);
    // Matching is case-sensitive, and a string that matches no value gives nullopt instead of a
    // default style.
    EXPECT_EQ(fromRawValue<HudStyle>(u"Compact"), std::nullopt);
    EXPECT_EQ(fromRawValue<HudIndicatorTintStyle>(u"accentColor"), HudIndicatorTintStyle::accentColor);
    EXPECT_EQ(layoutType(HudStyle::minimal), HudLayoutType::compact);
    EXPECT_EQ(layoutType(HudStyle::expandedCompact), HudLayoutType::expanded);
}

TEST(HudTypesTest, TheLevelColourRunsFromGreenToRedAndTheOutlineNeedsALevel)
{
    // The expected hues fit 0.33 * (1 - level / 100): level 50 gives 0.165 and level 1 gives
    // 0.3267. A level above 100 is held there, so 250 gives 0 as well. QColor stores its
    // components as integers, hence the tolerance.
    EXPECT_NEAR(HudLevelStyling::levelColor(100).hsvHueF(), 0.0, 1e-3);
    EXPECT_NEAR(HudLevelStyling::levelColor(50).hsvHueF(), 0.165, 1e-3);
    EXPECT_NEAR(HudLevelStyling::levelColor(1).hsvHueF(), 0.3267, 1e-3);
    EXPECT_NEAR(HudLevelStyling::levelColor(250).hsvHueF(), 0.0, 1e-3);
    // Level 0 and a switched-off tint both end in the same faint white. Otherwise the outline
    // takes the level's hue at alpha 0.3, for level 80 that is 0.33 * 0.2 = 0.066.
    EXPECT_EQ(HudLevelStyling::strokeTint(0, true), QColor::fromRgbF(1, 1, 1, 0.2f));
    EXPECT_EQ(HudLevelStyling::strokeTint(80, false), QColor::fromRgbF(1, 1, 1, 0.2f));
    const QColor tint = HudLevelStyling::strokeTint(80, true);
    EXPECT_NEAR(tint.alphaF(), 0.3, 1e-3);
    EXPECT_NEAR(tint.hsvHueF(), 0.066, 1e-3);
}

} // namespace
} // namespace larkspire
