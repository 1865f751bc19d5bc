#include "Features/Clipboard/ClipboardAnalyzer.h"

#include "Core/Data/ClipboardNormalization.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

ClipboardItem itemOf(ClipboardPayload payload)
{
    const QString fingerprint
        = ClipboardNormalization::sha256Hex(ClipboardNormalization::normalizedRepresentation(payload));
    return {std::move(payload), fingerprint, std::nullopt, QDateTime::currentDateTimeUtc()};
}

ClipboardItem textItem(const QString& text)
{
    return itemOf(ClipboardText {text, false});
}

struct AnalyzerCase {
    const char* name;
    QString text;
    ClipboardClassificationKind classification;
    ClipboardHint hint;
};

class ClipboardAnalyzerCases : public ::testing::TestWithParam<AnalyzerCase> { };

TEST_P(ClipboardAnalyzerCases, Classify)
{
    const ClipboardAnalysis analysis = ClipboardAnalyzer().analyze(textItem(GetParam().text));
    EXPECT_EQ(rawValue(analysis.classification), rawValue(GetParam().classification));
    ASSERT_EQ(analysis.hints.size(), 1);
    EXPECT_EQ(rawValue(analysis.hints.front()), rawValue(GetParam().hint));
}

using C = ClipboardClassificationKind;
using H = ClipboardHint;

INSTANTIATE_TEST_SUITE_P(Texts, ClipboardAnalyzerCases,
    ::testing::Values(AnalyzerCase {"key", QStringLiteral("AKIAIOSFODNN7EXAMPLE"), C::plainText, H::secret},
        AnalyzerCase {"link", QStringLiteral(" https://example.org/a?b=1 "), C::url, H::url},
        AnalyzerCase {"mailto", QStringLiteral("mailto:ann@example.org"), C::url, H::url},
        AnalyzerCase {"email", QStringLiteral("ann@example.org"), C::email, H::email},
        AnalyzerCase {"year", QStringLiteral("2024"), C::json, H::json},
        AnalyzerCase {"null", QStringLiteral("null"), C::json, H::json},
        AnalyzerCase {"object", QStringLiteral("{\"a\": [1, 2]}"), C::json, H::json},
        AnalyzerCase {"brackets", QString(1048576, QLatin1Char('[')), C::plainText, H::plainText},
        AnalyzerCase {"uuid", QStringLiteral("123E4567-E89B-12D3-A456-426614174000"), C::uuid, H::uuid},
        AnalyzerCase {"uuidBare", QStringLiteral("123e4567e89b12d3a456426614174000"), C::plainText, H::plainText},
        AnalyzerCase {"hex", QStringLiteral("#ff8800"), C::color, H::color},
        AnalyzerCase {"hex5", QStringLiteral("#ff880"), C::plainText, H::plainText},
        AnalyzerCase {"rgba", QStringLiteral("rgb(1, 2, 3, 0.5)"), C::color, H::color},
        AnalyzerCase {"alphaOnePointZero", QStringLiteral("rgba(1, 2, 3, 1.0)"), C::plainText, H::plainText},
        AnalyzerCase {"path", QStringLiteral("/usr/bin/git status"), C::filePath, H::filePath},
        AnalyzerCase {"shell", QStringLiteral("$ /usr/bin/git status"), C::shell, H::shell},
        AnalyzerCase {"pipe", QStringLiteral("ls -l | wc"), C::shell, H::shell},
        AnalyzerCase {"address", QStringLiteral("221 Baker Street, London"), C::address, H::plainText},
        AnalyzerCase {"addressCommas", QStringLiteral("221,Baker,Street,London"), C::plainText, H::plainText},
        AnalyzerCase {"addressDot", QStringLiteral("221 Baker St. London"), C::plainText, H::plainText},
        AnalyzerCase {"addressLines", QStringLiteral("221 Baker Street\nLondon"), C::plainText, H::plainText},
        AnalyzerCase {"prose", QStringLiteral("See you soon"), C::plainText, H::plainText}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ClipboardAnalyzer, ASecretOffersItsThreeActionsAndNoText)
{
    const ClipboardAnalysis analysis
        = ClipboardAnalyzer().analyze(textItem(QStringLiteral("ghp_abcdefghijklmnopqrstuvwxyz0123")));
    ASSERT_TRUE(analysis.secretFinding);
    EXPECT_EQ(analysis.secretFinding->patternIdentifier, QStringLiteral("github_token"));
    EXPECT_EQ(analysis.normalizedText, std::nullopt);
    ASSERT_EQ(analysis.actions.size(), 3);
    EXPECT_EQ(analysis.actions[0],
        (ClipboardAction {QStringLiteral("clear_clipboard"), QStringLiteral("Clear Clipboard"), true, true}));
    EXPECT_EQ(analysis.actions[1].id, QStringLiteral("keep_once"));
    EXPECT_EQ(analysis.actions[2],
        (ClipboardAction {QStringLiteral("ignore_pattern"), QStringLiteral("Ignore This Pattern"), true, false}));
}

// A deep path is as random-looking as a key when read as one token; its names are not.
TEST(ClipboardAnalyzer, APathIsASecretOnlyWhereOneOfItsNamesIs)
{
    const QString deep = QStringLiteral("/home/alice/Documents/Projects-2024/Quarterly_Report/draft9");
    const QString keyed = QStringLiteral("/home/alice/ghp_abcdefghijklmnopqrstuvwxyz0123/notes.txt");
    const struct {
        const char* name;
        ClipboardItem item;
        bool isSecret;
    } cases[] {
        {"deep file", itemOf(ClipboardFile {QUrl::fromLocalFile(deep + QStringLiteral("/notes.txt"))}), false},
        {"deep path text", textItem(deep), false},
        {"deep file URL text", textItem(QUrl::fromLocalFile(deep).toString()), false},
        {"file named by a key", itemOf(ClipboardFile {QUrl::fromLocalFile(keyed)}), true},
        {"path text named by a key", textItem(keyed), true},
        {"path and words", textItem(deep + QStringLiteral(" and more")), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClipboardAnalyzer().analyze(c.item).secretFinding.has_value(), c.isSecret) << c.name;
    }
}

TEST(ClipboardAnalyzer, EmptyTextImagesAndFilesHaveTheirOwnOutcomes)
{
    const ClipboardAnalyzer analyzer;
    const ClipboardAnalysis blank = analyzer.analyze(textItem(QStringLiteral("  \n ")));
    EXPECT_TRUE(blank.actions.isEmpty());
    EXPECT_EQ(blank.normalizedText, std::nullopt);

    const ClipboardAnalysis image
        = analyzer.analyze(itemOf(ClipboardImageReference {std::nullopt, std::nullopt, std::nullopt, 4, 3}));
    EXPECT_EQ(image.classification, C::image);
    ASSERT_EQ(image.actions.size(), 2);
    EXPECT_EQ(image.actions[0].title, QStringLiteral("Copy image"));

    const ClipboardAnalysis file
        = analyzer.analyze(itemOf(ClipboardFile {QUrl::fromLocalFile(QStringLiteral("/tmp/a/../b.txt"))}));
    EXPECT_EQ(file.classification, C::filePath);
    EXPECT_EQ(file.normalizedText, QStringLiteral("/tmp/b.txt"));
    EXPECT_EQ(file.actions[0].id, QStringLiteral("reveal_in_finder"));
}

} // namespace
} // namespace larkspire
