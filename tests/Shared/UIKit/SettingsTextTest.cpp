/*
 * Checks how SettingsText fills placeholders, looks up texts by key and names the locale for a
 * language. The placeholder checks run one test body over a table of cases; the others are single
 * tests.
 */
#include "Shared/UIKit/SettingsText.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// Plain UTF-8 literals, which the test body turns into QString and QLocale.
struct PlaceholderCase {
    const char* format;
    QVariantList arguments;
    const char* locale;
    const char* expected;
};

class SettingsTextPlaceholderTest : public ::testing::TestWithParam<PlaceholderCase> { };

TEST_P(SettingsTextPlaceholderTest, FillsPlaceholdersInOrder)
{
    const auto& example = GetParam();
    EXPECT_EQ(SettingsText::fillPlaceholders(
                  QString::fromUtf8(example.format), example.arguments, QLocale(QString::fromUtf8(example.locale))),
        QString::fromUtf8(example.expected));
}

// The cases cover the edges: 12000 is grouped by the locale into 12.000 in German, numbered
// placeholders pick by position, so %2 takes b, a percent sign before a space stays as text, and a
// placeholder without an argument is left standing.
INSTANTIATE_TEST_SUITE_P(Formats, SettingsTextPlaceholderTest,
    ::testing::Values(PlaceholderCase {"Default %lld", {7}, "en", "Default 7"},
        PlaceholderCase {"Default %1", {12000}, "de", "Default 12.000"},
        PlaceholderCase {"Try \"%@\".", {QStringLiteral("wifi")}, "en", "Try \"wifi\"."},
        PlaceholderCase {"%2 before %1", {QStringLiteral("a"), QStringLiteral("b")}, "en", "b before a"},
        PlaceholderCase {"100% sure, %d", {3}, "en", "100% sure, 3"},
        PlaceholderCase {"Missing %@ and %@", {QStringLiteral("x")}, "en", "Missing x and %@"}));

TEST(SettingsTextTest, KeysWithoutATextShowThemselvesAndKnownKeysShowEnglishInAnyLocale)
{
    SettingsText text;
    EXPECT_EQ(text.text(QStringLiteral("settings.search.prompt"), QStringLiteral("de_DE")), "Search");
    EXPECT_EQ(text.text(QStringLiteral("no.such.key"), QStringLiteral("en")), "no.such.key");
    // With no text for the key, the format passed along is filled instead of the key being shown.
    EXPECT_EQ(text.formatted(QStringLiteral("no.such.key"), QStringLiteral("Default %lld"), {7}, QStringLiteral("en")),
        "Default 7");
}

TEST(SettingsTextTest, TheInAppLanguageChoosesTheLocale)
{
    EXPECT_EQ(SettingsText::localeNameFor(LarkspireLanguage::english), "en");
    EXPECT_EQ(SettingsText::localeNameFor(LarkspireLanguage::system), QString());
}

} // namespace
} // namespace larkspire
