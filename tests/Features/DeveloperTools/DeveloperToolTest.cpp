/*
 * Runs DeveloperTool::apply over two tables, one of texts it must return and one of inputs it must
 * refuse with a message. Each row becomes a test of its own through a parameterised suite, so a
 * further case needs a row and no new code. The plain tests at the end cover what the tables do
 * not: the size limit from its accepted side, the random UUID, and the titles by which a tool is
 * found again.
 */
#include "Features/DeveloperTools/DeveloperTool.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using Kind = DeveloperTool::Kind;

struct ToolCase {
    Kind tool;
    QString input;
    QString output;
};

class DeveloperToolResults : public ::testing::TestWithParam<ToolCase> { };

TEST_P(DeveloperToolResults, GivesTheExpectedText)
{
    EXPECT_EQ(DeveloperTool::apply(GetParam().tool, GetParam().input), GetParam().output);
}

// Formatted and minified JSON has its keys sorted and its slashes escaped. In "#abc" each digit is
// doubled, so AA, BB and CC give 170, 187 and 204. Base64 input may contain blanks and line
// breaks, and a plus sign in a URL stays a plus sign. Fractions of a second are rounded down, not
// towards zero: 1.9 becomes second 1, and -0.5 becomes second -1, which is 23:59:59 on the day
// before the epoch. The last two rows are the outermost seconds accepted.
INSTANTIATE_TEST_SUITE_P(Tools, DeveloperToolResults,
    ::testing::Values(ToolCase {Kind::validateJSON, QStringLiteral("42"), QStringLiteral("Valid JSON")},
        ToolCase {Kind::validateJSON, QStringLiteral("null"), QStringLiteral("Valid JSON")},
        ToolCase {Kind::validateJSON, QStringLiteral("\"text\""), QStringLiteral("Valid JSON")},
        ToolCase {Kind::formatJSON, QStringLiteral(R"({"b":1,"a":"x/y"})"),
            QStringLiteral("{\n  \"a\" : \"x\\/y\",\n  \"b\" : 1\n}")},
        ToolCase {Kind::minifyJSON, QStringLiteral("{ \"b\" : [1, 2],\n \"a\" : \"x/y\" }"),
            QStringLiteral(R"({"a":"x\/y","b":[1,2]})")},
        ToolCase {Kind::formatJSON, QStringLiteral("[\"é\", true]"), QStringLiteral("[\n  \"é\",\n  true\n]")},
        ToolCase {Kind::encodeBase64, QString(), QString()}, ToolCase {Kind::decodeBase64, QString(), QString()},
        ToolCase {Kind::encodeBase64, QStringLiteral("héllo"), QStringLiteral("aMOpbGxv")},
        ToolCase {Kind::decodeBase64, QStringLiteral("aMOp\n bG xv"), QStringLiteral("héllo")},
        ToolCase {Kind::encodeURL, QStringLiteral("a b/é~"), QStringLiteral("a%20b%2F%C3%A9~")},
        ToolCase {Kind::decodeURL, QStringLiteral("%E2%82%AC+"), QStringLiteral("€+")},
        ToolCase {Kind::convertColor, QStringLiteral("#abc"), QStringLiteral("rgba(170, 187, 204, 1.00)")},
        ToolCase {Kind::convertColor, QStringLiteral("rgb(255, 0, 0)"), QStringLiteral("#FF0000FF")},
        ToolCase {Kind::unixTimestamp, QStringLiteral("  1700000000 "), QStringLiteral("2023-11-14T22:13:20Z")},
        ToolCase {Kind::unixTimestamp, QStringLiteral("0"), QStringLiteral("1970-01-01T00:00:00Z")},
        ToolCase {Kind::unixTimestamp, QStringLiteral("1.9"), QStringLiteral("1970-01-01T00:00:01Z")},
        ToolCase {Kind::unixTimestamp, QStringLiteral("-0.5"), QStringLiteral("1969-12-31T23:59:59Z")},
        ToolCase {Kind::unixTimestamp, QStringLiteral("253402300799"), QStringLiteral("9999-12-31T23:59:59Z")},
        ToolCase {Kind::unixTimestamp, QStringLiteral("-62135596800"), QStringLiteral("0001-01-01T00:00:00Z")}));

struct FailureCase {
    Kind tool;
    QString input;
    QString message; // empty: the JSON parser's own message
};

class DeveloperToolFailures : public ::testing::TestWithParam<FailureCase> { };

TEST_P(DeveloperToolFailures, ThrowTheToolsMessage)
{
    try {
        // A call that returns runs on into FAIL, so a tool that accepts the input cannot pass. An
        // exception of another type is not caught here, and GoogleTest reports it as a failure.
        DeveloperTool::apply(GetParam().tool, GetParam().input);
        FAIL() << "no failure";
    } catch (const DeveloperTool::Failure& failure) {
        if (!GetParam().message.isEmpty()) {
            EXPECT_EQ(failure.message(), GetParam().message);
        } else {
            // The parser's wording is left open; it must just say something.
            EXPECT_FALSE(failure.message().isEmpty());
        }
    }
}

// The messages are spelled out here, so a change of wording in DeveloperTool makes these cases
// fail.
const QString limitMessage = QStringLiteral("Use input smaller than 1 MB.");
const QString base64Message = QStringLiteral("Enter valid Base64 containing UTF-8 text.");
const QString percentMessage = QStringLiteral("Invalid percent-encoded UTF-8 text.");
const QString secondsMessage = QStringLiteral("Enter Unix seconds between years 0001 and 9999.");

// 1048576 brackets are exactly the limit and reach the parser; one character more is refused for
// its size. The limit counts UTF-8 bytes: 524289 letters of two bytes each make 1048578. It also
// holds for the UUID tool, which makes no use of its input. "/w==" is well-formed Base64 but
// decodes to the byte FF, which is not UTF-8, and "%C3" is the first half of a two-byte character.
// 253402300800 is one second past the last one accepted.
INSTANTIATE_TEST_SUITE_P(Tools, DeveloperToolFailures,
    ::testing::Values(FailureCase {Kind::validateJSON, QString(), QString()},
        FailureCase {Kind::validateJSON, QStringLiteral("1, 2"), QString()},
        FailureCase {Kind::formatJSON, QString(1048576, QLatin1Char('[')), QString()},
        FailureCase {Kind::formatJSON, QString(1048577, QLatin1Char(' ')), limitMessage},
        FailureCase {Kind::uuid, QString(524289, QChar(0xE9)), limitMessage},
        FailureCase {Kind::decodeBase64, QStringLiteral("/w=="), base64Message},
        FailureCase {Kind::decodeBase64, QStringLiteral("abc"), base64Message},
        FailureCase {Kind::decodeBase64, QStringLiteral("ab*c"), base64Message},
        FailureCase {Kind::decodeURL, QStringLiteral("%zz"), percentMessage},
        FailureCase {Kind::decodeURL, QStringLiteral("%C3"), percentMessage},
        FailureCase {Kind::decodeURL, QStringLiteral("100%"), percentMessage},
        FailureCase {
            Kind::convertColor, QStringLiteral("red"), QStringLiteral("Enter a hex color or rgb()/rgba() value.")},
        FailureCase {Kind::unixTimestamp, QStringLiteral("253402300800"), secondsMessage},
        FailureCase {Kind::unixTimestamp, QStringLiteral("inf"), secondsMessage},
        FailureCase {Kind::unixTimestamp, QStringLiteral("nan"), secondsMessage},
        FailureCase {Kind::unixTimestamp, QStringLiteral("12abc"), secondsMessage},
        FailureCase {Kind::unixTimestamp, QStringLiteral("1,700"), secondsMessage}));

TEST(DeveloperTool, AcceptsAnInputOfExactlyTheLimit)
{
    // The letter "a" needs no percent-encoding, so the output is as long as the input.
    EXPECT_EQ(DeveloperTool::apply(Kind::encodeURL, QString(1048576, QLatin1Char('a'))).size(), 1048576);
}

TEST(DeveloperTool, GeneratesALowerCaseVersionFourUuid)
{
    const QString uuid = DeveloperTool::apply(Kind::uuid, QStringLiteral("ignored"));
    // The third group must start with the version digit 4 and the fourth with 8, 9, a or b, the
    // variant bits of a random UUID.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"))
            .match(uuid)
            .hasMatch())
        << uuid.toStdString();
    EXPECT_NE(uuid, DeveloperTool::apply(Kind::uuid, QString()));
}

TEST(DeveloperTool, TitlesAreTheRawValues)
{
    EXPECT_EQ(DeveloperTool::allCases().size(), 10);
    EXPECT_EQ(DeveloperTool::title(Kind::unixTimestamp), QStringLiteral("Unix seconds \u2192 UTC"));
    for (const Kind tool : DeveloperTool::allCases()) {
        // Going from title to tool and back would also fail if two tools shared a title.
        EXPECT_EQ(DeveloperTool::fromTitle(DeveloperTool::title(tool)), tool);
    }
    // Titles are matched with regard to case: "Format JSON" is a tool, "format json" is not.
    EXPECT_EQ(DeveloperTool::fromTitle(QStringLiteral("format json")), std::nullopt);
}

} // namespace
} // namespace larkspire
