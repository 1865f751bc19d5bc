/*
 * Checks the settings search: which sections a query lists, which sub-page it opens, if any, and
 * how one candidate text scores against a query. A SettingsSearch is built on a lookup function
 * that takes a key and a fallback text, so a test passes `english` to keep all the fallbacks or a
 * lambda that replaces one title. The score decides between candidates, and title length and then
 * page order settle ties between sub-pages.
 */
#include "App/Settings/SettingsSearch.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// Stands in for the translation lookup: it ignores the key and returns the fallback, so titles
// keep their built-in English text.
QString english(const QString&, const QString& fallback)
{
    return fallback;
}

// Keeps the order of the sections, so comparing the result with a list of literals checks order as
// well as membership.
QStringList names(const QList<SettingsSection>& sections)
{
    QStringList raw;
    for (const SettingsSection section : sections) {
        raw.append(rawValue(section));
    }
    return raw;
}

TEST(SettingsSearchTest, AppearanceListsFiveSectionsAndOpensTheAppearanceSubPage)
{
    const SettingsSearch search(english);
    EXPECT_EQ(names(search.filteredSections(QStringLiteral("Appearance"))),
        QStringList({"general", "homePage", "nowPlaying", "drop", "lockScreen"}));
    EXPECT_EQ(search.bestMatchingSubPage(QStringLiteral("Appearance")), SettingsSubPage::appearance);
}

TEST(SettingsSearchTest, ASubPageNeverWinsAgainstASectionThatMatchesAsWell)
{
    const SettingsSearch search(english);
    // "Camera" is the camera sub-page's title and a keyword of two sections: the title scores more.
    EXPECT_EQ(search.bestMatchingSubPage(QStringLiteral("camera")), SettingsSubPage::camera);
    // "Focus" is a section title: no sub-page scores more.
    EXPECT_EQ(search.bestMatchingSubPage(QStringLiteral("Focus")), std::nullopt);
    // "Display" is the title of notchDisplay and a General keyword; the title wins.
    EXPECT_EQ(search.bestMatchingSubPage(QStringLiteral("display")), SettingsSubPage::notchDisplay);
}

TEST(SettingsSearchTest, AnEqualScoreGoesToTheShorterTitleThenToTheEarlierPage)
{
    // "Tray" (file tray) and the camera page's title both begin with "tr": equal prefix scores.
    const auto cameraTitled = [](const char* title) {
        // `title` is captured by value because the search object is returned from the outer
        // lambda, whose parameter is gone by the time the search is used.
        return SettingsSearch([title](const QString& key, const QString& fallback) {
            return key == QLatin1String("settings.camera.title") ? QString::fromUtf8(title) : fallback;
        });
    };
    // "Trk" has three characters against the four of "Tray", so the camera page wins. "Trkk" has
    // four as well, and the tie then goes to the file tray as the earlier page.
    EXPECT_EQ(cameraTitled("Trk").bestMatchingSubPage(QStringLiteral("tr")), SettingsSubPage::camera);
    EXPECT_EQ(cameraTitled("Trkk").bestMatchingSubPage(QStringLiteral("tr")), SettingsSubPage::fileTray);
    // Lengths count what a reader sees: "Tr" and an accented letter are three characters.
    EXPECT_EQ(cameraTitled("Tre\u0301").bestMatchingSubPage(QStringLiteral("tr")), SettingsSubPage::camera);
}

struct ScoreCase {
    const char* name;
    const char* candidate;
    const char* query;
    int score;
};

class SettingsSearchScoreTest : public ::testing::TestWithParam<ScoreCase> { };

TEST_P(SettingsSearchScoreTest, ScoresByHowTheTextMatches)
{
    EXPECT_EQ(SettingsSearch::score(QString::fromUtf8(GetParam().candidate), QString::fromUtf8(GetParam().query),
                  SettingsSearch::titleWeights),
        GetParam().score);
}

// With the title weights an exact match gives 100, a prefix 80 and text found further inside 55:
// "bat" begins "Battery", while "batt" only occurs within "Low Battery". Accents are ignored when
// the whole text matches, as with "Écran" and "ecran", but not for a prefix, so "ecr" scores 0
// against "Écrans".
INSTANTIATE_TEST_SUITE_P(SettingsSearchTest, SettingsSearchScoreTest,
    ::testing::Values(ScoreCase {"Exact", "Battery", "battery", 100},
        ScoreCase {"ExactIgnoringAccents", "Écran", "ecran", 100},
        ScoreCase {"ExactAfterTrimming", "  Tray ", "tray", 100}, ScoreCase {"Prefix", "Battery", "bat", 80},
        ScoreCase {"Contained", "Low Battery", "batt", 55}, ScoreCase {"AccentsBlockAPrefix", "Écrans", "ecr", 0},
        ScoreCase {"Nothing", "Battery", "wifi", 0}, ScoreCase {"EmptyCandidate", "   ", "a", 0}),
    [](const ::testing::TestParamInfo<ScoreCase>& testInfo) { return std::string(testInfo.param.name); });

TEST(SettingsSearchTest, AnEnglishWordFindsItsSectionInAnotherLanguage)
{
    // Only the battery title is replaced. "Battery" therefore has to match through the English
    // text, and "Batterie" through the translated title.
    const SettingsSearch search([](const QString& key, const QString& fallback) {
        return key == QLatin1String("settings.section.battery.title") ? QStringLiteral("Batterie") : fallback;
    });
    EXPECT_TRUE(search.filteredSections(QStringLiteral("Battery")).contains(SettingsSection::battery));
    EXPECT_TRUE(search.filteredSections(QStringLiteral("Batterie")).contains(SettingsSection::battery));
}

TEST(SettingsSearchTest, OddQueriesStayBoundedAndNeverCrash)
{
    const SettingsSearch search(english);
    // Among these are whitespace alone, combining marks with no base letter, and single characters
    // repeated 10,000 times.
    const QString queries[] {QStringLiteral(" \n\t "), QString::fromUtf8("\u0301\u0308\u0323"),
        QString::fromUtf8("\xF0\x9F\x8E\xB5\xF0\x9F\x94\x8B"), QString::fromUtf8("\u05E1\u05D5\u05DC\u05DC\u05D4"),
        QString(10000, QLatin1Char('x')), QString(10000, QChar(0x0301))};
    QElapsedTimer timer;
    timer.start();
    for (const QString& query : queries) {
        const QList<SettingsSection> listed = search.filteredSections(query);
        // Uses the search's own trimming, so the branch below follows what the search itself
        // treats as blank.
        const QString trimmed = SettingsSearch::trimmedQuery(query);
        if (trimmed.isEmpty()) {
            // A blank query filters nothing and lists all 19 sections. The other queries must
            // match no section and no sub-page.
            EXPECT_EQ(listed.size(), 19);
        } else {
            EXPECT_TRUE(listed.isEmpty());
            EXPECT_EQ(search.bestMatchingSubPage(trimmed), std::nullopt);
        }
    }
    // Generous: the point is that no query takes time out of proportion.
    EXPECT_LT(timer.elapsed(), 5000);
}

} // namespace
} // namespace larkspire
