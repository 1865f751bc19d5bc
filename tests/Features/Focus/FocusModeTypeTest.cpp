/*
 * Pins down how reported identifiers and names become one of the mode kinds, and what each kind
 * looks like. The first table uses the identifier alone; the second gives both, where a usable
 * name wins over the identifier. The remaining tests check the kinds' fixed values and the lookup
 * of system colours by name.
 */
#include "Features/Focus/FocusModeType.h"
#include "Features/Focus/SystemColorNames.h"

#include "FocusTestSupport.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

struct IdentifierCase {
    const char* identifier;
    FocusModeType expected;
};

class FocusModeFromIdentifierTest : public ::testing::TestWithParam<IdentifierCase> { };

TEST_P(FocusModeFromIdentifierTest, MapsTheIdentifierToItsKind)
{
    EXPECT_EQ(FocusModes::fromIdentifier(QString::fromUtf8(GetParam().identifier)), GetParam().expected)
        << GetParam().identifier;
}

// Surrounding blanks and case don't matter, and an identifier that is blank or generic means Do
// Not Disturb. A known mode may be followed by more text: "reading-list" is reading and "work.2"
// is work. An unknown ending after the focus prefix is custom, while the unrelated
// "org.example.mode" falls back to Do Not Disturb. "gaming" after the donotdisturb prefix is
// custom, not gaming.
INSTANTIATE_TEST_SUITE_P(Table, FocusModeFromIdentifierTest,
    ::testing::Values(IdentifierCase {"", FocusModeType::doNotDisturb},
        IdentifierCase {"   ", FocusModeType::doNotDisturb}, IdentifierCase {"\n\n", FocusModeType::doNotDisturb},
        IdentifierCase {"COM.APPLE.FOCUS.WORK", FocusModeType::work},
        IdentifierCase {" com.apple.focus.work\n", FocusModeType::work},
        IdentifierCase {"com.apple.focus.reading-list", FocusModeType::reading},
        IdentifierCase {"com.apple.focus.sleep-mode", FocusModeType::sleep},
        IdentifierCase {"com.example.sleep", FocusModeType::sleep},
        IdentifierCase {"com.apple.sleep.sleep-mode", FocusModeType::sleep},
        IdentifierCase {"com.apple.donotdisturb.mode.gaming", FocusModeType::custom},
        IdentifierCase {"com.apple.donotdisturb.mode.default", FocusModeType::doNotDisturb},
        IdentifierCase {"com.apple.donotdisturb.mode.", FocusModeType::doNotDisturb},
        IdentifierCase {"com.apple.focus.work.2", FocusModeType::work},
        IdentifierCase {"com.apple.focus.my-own-mode", FocusModeType::custom},
        IdentifierCase {"com.apple.focus", FocusModeType::doNotDisturb},
        IdentifierCase {"com.apple.focus.default", FocusModeType::doNotDisturb},
        IdentifierCase {"org.example.mode", FocusModeType::doNotDisturb}));

struct ResolveCase {
    std::optional<const char*> identifier;
    // Free text as a user may see it, so spelling variants belong in the table too.
    std::optional<const char*> name;
    FocusModeType expected;
};

class FocusModeResolveTest : public ::testing::TestWithParam<ResolveCase> { };

TEST_P(FocusModeResolveTest, TriesTheNameBeforeTheIdentifier)
{
    EXPECT_EQ(FocusModes::resolve(testing::optionalText(GetParam().identifier), testing::optionalText(GetParam().name)),
        GetParam().expected);
}

// With work as identifier and "Gaming" as name the result is gaming; a blank name leaves the
// decision to the identifier. An unknown name gives custom if the identifier is empty, but a blank
// one of three spaces gives Do Not Disturb. Accents are ignored, so "réading" is reading.
INSTANTIATE_TEST_SUITE_P(Table, FocusModeResolveTest,
    ::testing::Values(ResolveCase {"com.apple.focus.work", "Gaming", FocusModeType::gaming},
        ResolveCase {std::nullopt, "DND", FocusModeType::doNotDisturb},
        ResolveCase {std::nullopt, "Reduce Interruptions", FocusModeType::reduceInterruptions},
        ResolveCase {"com.apple.focus.work", "   ", FocusModeType::work},
        ResolveCase {"", "Deep Work", FocusModeType::custom},
        ResolveCase {std::nullopt, std::nullopt, FocusModeType::doNotDisturb},
        ResolveCase {"", "", FocusModeType::doNotDisturb},
        ResolveCase {"   ", "Deep Work", FocusModeType::doNotDisturb},
        ResolveCase {std::nullopt, "Focus", FocusModeType::custom},
        ResolveCase {std::nullopt, "réading", FocusModeType::reading},
        ResolveCase {std::nullopt, "personal-time", FocusModeType::personal}));

TEST(FocusModeTypeTest, EachKindHasItsRawValueNameSymbolAndTint)
{
    // A new kind has to raise this count.
    EXPECT_EQ(allCases<FocusModeType>().size(), 11U);
    EXPECT_EQ(rawValue(FocusModeType::reduceInterruptions), QStringLiteral("com.apple.focus.reduce-interruptions"));
    // The display name is shortened, so it differs from the full "Reduce Interruptions" that
    // resolve() accepts.
    EXPECT_EQ(FocusModes::displayName(FocusModeType::reduceInterruptions), QStringLiteral("Reduce Interr."));
    EXPECT_EQ(FocusModes::builtInIcon(FocusModeType::sleep), QStringLiteral("bed.double.fill"));
    EXPECT_EQ(FocusModes::builtInIcon(FocusModeType::custom), QStringLiteral("app.badge"));
    EXPECT_EQ(FocusModes::builtInTint(FocusModeType::gaming), QColor::fromRgbF(0.043F, 0.518F, 1.0F));
    EXPECT_EQ(FocusModes::builtInTint(FocusModeType::custom), SystemColorNames::indigo());
    // Raw values match exactly, unlike fromIdentifier(), which accepts the upper-case spelling.
    EXPECT_EQ(fromRawValue<FocusModeType>(u"com.apple.focus.WORK"), std::nullopt);
}

TEST(SystemColorNamesTest, NamesSelectTheSystemColoursAndEverythingElseIsIndigo)
{
    const QColor blue = SystemColorNames::color(QStringLiteral("blue"));
    EXPECT_EQ(SystemColorNames::color(QStringLiteral("systemBlueColor")), blue);
    EXPECT_EQ(SystemColorNames::color(QStringLiteral("blueColor")), blue);
    // Without this check the two comparisons above would also hold if each name fell back to
    // indigo.
    EXPECT_NE(blue, SystemColorNames::indigo());
    // Covers both the British spelling and the longer system form of the name.
    EXPECT_EQ(
        SystemColorNames::color(QStringLiteral("systemGreyColor")), SystemColorNames::color(QStringLiteral("gray")));
    EXPECT_EQ(SystemColorNames::color(QStringLiteral("magenta")), SystemColorNames::indigo());
    // A missing name gets the same fallback as an unknown one.
    EXPECT_EQ(SystemColorNames::color(QString()), SystemColorNames::indigo());
}

} // namespace
} // namespace larkspire
