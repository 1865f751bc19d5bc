/*
 * Pins the raw names of the notch configuration enums, their order, and that only an exact name
 * leads back to a case. Two templates walk allCases() for each enum, so a new case is covered
 * there without further work, but its name must also be added to the joined list it belongs to.
 */
#include "Core/Notch/NotchAnimationPreset.h"
#include "Core/Notch/NotchBackgroundStyle.h"
#include "Core/Notch/NotchCollapseInteraction.h"
#include "Core/Notch/NotchDisplayLocation.h"
#include "Core/Notch/NotchExpandInteraction.h"
#include "Core/Notch/NotchMouseWheelSpeed.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// Collects the names and, on the way, checks that each one converts back to the value it came
// from.
template <typename E> QStringList rawValuesOf()
{
    QStringList names;
    for (E value : allCases<E>()) {
        names << rawValue(value);
        EXPECT_EQ(fromRawValue<E>(rawValue(value)), value);
    }
    return names;
}

// Names that must never match a case: empty, another letter case, a trailing blank.
template <typename E> void expectNearMissesRejected()
{
    EXPECT_FALSE(fromRawValue<E>(u""));
    for (E value : allCases<E>()) {
        QString name = rawValue(value);
        // Tried on a copy, so the next check starts from the plain name: "click" is tested as
        // "click " and then as "Click". Every raw name begins with a small letter, so the change
        // of case always gives a different string.
        EXPECT_FALSE(fromRawValue<E>(QString(name + u' ')));
        name[0] = name[0].toUpper();
        EXPECT_FALSE(fromRawValue<E>(name));
    }
}

} // namespace

TEST(NotchConfigurationEnums, CasesInDeclarationOrderWithTheirNamesAsRawValues)
{
    // One joined string checks the number, order and spelling of the cases together.
    EXPECT_EQ(rawValuesOf<NotchAnimationPreset>().join(u','), QStringLiteral("snappy,fast,balanced,slow,relaxed"));
    EXPECT_EQ(rawValuesOf<NotchBackgroundStyle>().join(u','), QStringLiteral("black,semi,glass,glassDark"));
    EXPECT_EQ(rawValuesOf<NotchExpandInteraction>().join(u','), QStringLiteral("click,pressAndHold,hover"));
    EXPECT_EQ(rawValuesOf<NotchCollapseInteraction>().join(u','), QStringLiteral("click,hoverLeaves"));
    EXPECT_EQ(rawValuesOf<NotchMouseWheelSpeed>().join(u','), QStringLiteral("off,slow,medium,fast"));
    EXPECT_EQ(rawValuesOf<NotchDisplayLocation>().join(u','), QStringLiteral("main,builtIn,specific,pointer"));
}

TEST(NotchConfigurationEnums, NearMissesNameNoCase)
{
    expectNearMissesRejected<NotchAnimationPreset>();
    expectNearMissesRejected<NotchBackgroundStyle>();
    expectNearMissesRejected<NotchExpandInteraction>();
    expectNearMissesRejected<NotchCollapseInteraction>();
    expectNearMissesRejected<NotchMouseWheelSpeed>();
    expectNearMissesRejected<NotchDisplayLocation>();
}

TEST(NotchConfigurationEnums, GlassTintOnlyForSemiAndGlass)
{
    EXPECT_FALSE(usesGlassTint(NotchBackgroundStyle::black));
    EXPECT_TRUE(usesGlassTint(NotchBackgroundStyle::semi));
    EXPECT_TRUE(usesGlassTint(NotchBackgroundStyle::glass));
    // The dark variant takes no tint, although plain glass does.
    EXPECT_FALSE(usesGlassTint(NotchBackgroundStyle::glassDark));
}
