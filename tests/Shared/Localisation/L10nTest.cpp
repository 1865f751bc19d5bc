/*
 * Checks how a text is found for a key: a locale gives an identifier, the identifier gives ever
 * shorter candidates, and these choose one table. If none fits the locale, the preferred languages
 * are tried and then English. The chosen table alone is asked, and a key it lacks gives the
 * caller's fallback or, if that is empty, the key itself. The lookup tests pass in their own
 * tables, apart from the last, which reads the program's.
 */
#include "Shared/Localisation/L10n.h"
#include "Shared/Localisation/LocalisationTables.h"

#include "Support/InMemoryUserDefaults.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

const QString root = QStringLiteral(":/TestLocalisation");
const QString greeting = QStringLiteral("greeting");

struct CandidateCase {
    const char* identifier;
    QStringList candidates;
};

class LocalizationCandidatesTest : public ::testing::TestWithParam<CandidateCase> { };

TEST_P(LocalizationCandidatesTest, WholeIdentifierThenShorterForms)
{
    EXPECT_EQ(L10n::localizationCandidates(QString::fromUtf8(GetParam().identifier)), GetParam().candidates);
}

// Underscores become hyphens, and parts drop off the end one at a time: zh-Hant-TW, zh-Hant, zh.
// An empty identifier has no candidates. For -de-- the whole text comes first, then de without the
// empty parts.
INSTANTIATE_TEST_SUITE_P(Cases, LocalizationCandidatesTest,
    ::testing::Values(CandidateCase {"en_GB", {"en-GB", "en"}},
        CandidateCase {"zh_Hant_TW", {"zh-Hant-TW", "zh-Hant", "zh"}}, CandidateCase {"pt-BR", {"pt-BR", "pt"}},
        CandidateCase {"en", {"en"}}, CandidateCase {"", {}}, CandidateCase {"-de--", {"-de--", "de"}}));

// A script stays if it is not the language's usual one: Hant for Chinese and Latn for Serbian are
// kept, while English and Portuguese show none. The C locale gives an empty string.
TEST(L10nTest, LocaleIdentifierKeepsOnlyAnUnusualScript)
{
    EXPECT_EQ(L10n::identifier(QLocale(QStringLiteral("en_GB"))), QStringLiteral("en-GB"));
    EXPECT_EQ(L10n::identifier(QLocale(QStringLiteral("zh_Hant_TW"))), QStringLiteral("zh-Hant-TW"));
    EXPECT_EQ(L10n::identifier(QLocale(QStringLiteral("sr_Latn_RS"))), QStringLiteral("sr-Latn-RS"));
    EXPECT_EQ(L10n::identifier(QLocale(QStringLiteral("pt_BR"))), QStringLiteral("pt-BR"));
    EXPECT_EQ(L10n::identifier(QLocale::c()), QString());
}

// preferred is the user's language list, consulted after the locale itself.
struct LookupCase {
    const char* locale;
    QStringList preferred;
    const char* key;
    const char* fallback;
    const char* expected;
};

class L10nLookupTest : public ::testing::TestWithParam<LookupCase> { };

TEST_P(L10nLookupTest, ChoosesOneTableThenFallsBack)
{
    const auto& param = GetParam();
    const LocalisationTables tables(root, param.preferred);
    EXPECT_EQ(L10n::string(QString::fromUtf8(param.key), QLocale(QString::fromUtf8(param.locale)),
                  QString::fromUtf8(param.fallback), tables),
        QString::fromUtf8(param.expected))
        << param.locale << " " << param.key;
}

INSTANTIATE_TEST_SUITE_P(Cases, L10nLookupTest,
    ::testing::Values(
        // en-GB has its own table, then en.
        LookupCase {"en_GB", {"fr"}, "greeting", "", "Hello, mate"},
        LookupCase {"en_US", {"fr"}, "greeting", "", "Hello"},
        LookupCase {"zh_Hant_TW", {"fr"}, "greeting", "", "你好"}, LookupCase {"de", {"fr"}, "greeting", "", "Hallo"},
        // No table for the locale: the user's preferred language, then English.
        LookupCase {"ja_JP", {"fr-FR", "fr"}, "greeting", "", "Bonjour"},
        LookupCase {"ja_JP", {"it-IT"}, "greeting", "", "Hello"},
        // The chosen table is the only one asked: a key it lacks gives the fallback.
        LookupCase {"en_GB", {}, "only.en", "Fallback", "Fallback"},
        LookupCase {"en_US", {}, "only.en", "Fallback", "Only English"},
        LookupCase {"de", {}, "missing.key", "Missing", "Missing"},
        LookupCase {"de", {}, "missing.key", "", "missing.key"},
        // A text equal to its key counts as missing.
        LookupCase {"en_US", {}, "same.key", "Same", "Same"}));

TEST(L10nTest, WithoutAnyTableEveryKeyGivesItsFallback)
{
    // No table exists under this path, so even English cannot be chosen and chosenTable returns an
    // empty string.
    const LocalisationTables tables(QStringLiteral(":/NoSuchTables"), {QStringLiteral("en")});
    EXPECT_EQ(
        L10n::string(greeting, QLocale(QStringLiteral("en_GB")), QStringLiteral("Hi"), tables), QStringLiteral("Hi"));
    EXPECT_EQ(L10n::string(greeting, QLocale(QStringLiteral("en_GB")), {}, tables), greeting);
    EXPECT_EQ(tables.chosenTable({QStringLiteral("en")}), QString());
}

TEST(L10nTest, AppLanguageEnglishOnlyForItsRawValue)
{
    larkspire::testing::InMemoryUserDefaults defaults;
    const LocalisationTables tables(root, {QStringLiteral("de-DE"), QStringLiteral("de")});
    const QString key = QStringLiteral("settings.general.language.app");

    EXPECT_EQ(L10n::app(defaults, greeting, {}, tables), QStringLiteral("Hallo"));
    defaults.setValue(key, QStringLiteral("en"));
    EXPECT_EQ(L10n::app(defaults, greeting, {}, tables), QStringLiteral("Hello"));
    // The stored value has to be exactly en. Both english and system act like no stored value, so
    // the preferred German is used.
    defaults.setValue(key, QStringLiteral("english"));
    EXPECT_EQ(L10n::app(defaults, greeting, {}, tables), QStringLiteral("Hallo"));
    defaults.setValue(key, QStringLiteral("system"));
    EXPECT_EQ(L10n::app(defaults, greeting, {}, tables), QStringLiteral("Hallo"));
}

// english overrides the preferred French, while system follows it.
TEST(L10nTest, LanguageEnglishOrTheSystemsPreference)
{
    const LocalisationTables tables(root, {QStringLiteral("fr")});
    EXPECT_EQ(L10n::string(greeting, LarkspireLanguage::english, {}, tables), QStringLiteral("Hello"));
    EXPECT_EQ(L10n::string(greeting, LarkspireLanguage::system, {}, tables), QStringLiteral("Bonjour"));
}

TEST(L10nTest, ProgramTablesAreCompiledIn)
{
    // No tables are passed, so the program's own are used. The fallback x differs from the
    // expected text, so a missing table or key fails the test.
    EXPECT_EQ(L10n::string(QStringLiteral("menuBar.quit"), QLocale(QStringLiteral("en_US")), QStringLiteral("x")),
        QStringLiteral("Quit"));
}

} // namespace
} // namespace larkspire
