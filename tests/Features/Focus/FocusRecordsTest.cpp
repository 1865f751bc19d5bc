/*
 * Checks how Focus state and mode details are read from JSON records and from plain text. Table
 * tests hand bytes or text straight to static functions, while file tests build a reader on a path
 * in a temporary folder, so that missing, replaced and rewritten files are covered too. Small
 * helpers assemble the JSON around the part a test varies. For assertions two outcomes are kept
 * apart: contents without a usable identifier mean off, and a path that yields no contents means
 * unreadable.
 */
#include "Features/Focus/FocusAssertionsReader.h"
#include "Features/Focus/FocusMetadataDecoder.h"
#include "Features/Focus/FocusMetadataReader.h"
#include "Features/Focus/FocusRecordFile.h"
#include "Foundation/UtcZone.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FocusTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace larkspire {
namespace {

// The brackets are balanced, so a refusal comes from the depth and not from broken syntax: a depth
// of 2 gives {"data":[[]]}.
QByteArray deeplyNested(int depth)
{
    return "{\"data\":" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}";
}

// Gives one entry for the data array, holding a single record. The identifier is pasted in
// unescaped, so it must not contain a quote or a backslash; raw bytes pass through unchanged,
// which the "not UTF-8" case needs.
QByteArray assertion(const char* identifier)
{
    return QByteArray(R"({"storeAssertionRecords":[{"assertionDetails":{"assertionDetailsModeIdentifier":")")
        + identifier + R"("}}]})";
}

struct AssertionCase {
    // Becomes the test's name through caseName(): "10,000 deep" turns into 10_000_deep. Names must
    // still differ after that, since GoogleTest refuses duplicates.
    const char* name;
    QByteArray contents;
    FocusAssertionState expected;
};

class FocusAssertionsReaderTest : public ::testing::TestWithParam<AssertionCase> { };

TEST_P(FocusAssertionsReaderTest, AnswersTheTabledState)
{
    EXPECT_EQ(FocusAssertionsReader::stateOf(GetParam().contents), GetParam().expected) << GetParam().name;
}

// The first identifier that is more than white space decides, and it is kept with its surrounding
// blanks. Damaged, mistyped or incomplete contents give off rather than unreadable. In "huge" the
// padding alone is maximumSize bytes long, so the whole is over the limit although its assertion
// is well formed and would otherwise read as on.
INSTANTIATE_TEST_SUITE_P(Table, FocusAssertionsReaderTest,
    ::testing::Values(AssertionCase {"good", "{\"data\":[" + assertion("com.apple.focus.work") + "]}",
                          FocusAssertionState::on(QStringLiteral("com.apple.focus.work"))},
        AssertionCase {"blank first, sleep second",
            "{\"data\":[{\"storeAssertionRecords\":[{\"assertionDetails\":{\"assertionDetailsModeIdentifier\":\"  "
            "\"}},{\"assertionDetails\":{\"assertionDetailsModeIdentifier\":\"com.apple.focus.sleep\"}}]}]}",
            FocusAssertionState::on(QStringLiteral("com.apple.focus.sleep"))},
        AssertionCase {"blanks kept", "{\"data\":[" + assertion(" com.apple.focus.work ") + "]}",
            FocusAssertionState::on(QStringLiteral(" com.apple.focus.work "))},
        AssertionCase {"first entry wins",
            "{\"data\":[" + assertion("com.apple.focus.gaming") + "," + assertion("com.apple.focus.work") + "]}",
            FocusAssertionState::on(QStringLiteral("com.apple.focus.gaming"))},
        AssertionCase {"empty file", "", FocusAssertionState::off()},
        AssertionCase {"no data", "{\"other\":1}", FocusAssertionState::off()},
        AssertionCase {"empty data", "{\"data\":[]}", FocusAssertionState::off()},
        AssertionCase {"entries without records", "{\"data\":[{},{\"x\":1}]}", FocusAssertionState::off()},
        AssertionCase {
            "records without details", "{\"data\":[{\"storeAssertionRecords\":[{}]}]}", FocusAssertionState::off()},
        AssertionCase {"malformed", "{\"data\":[", FocusAssertionState::off()},
        AssertionCase {"mistyped data", "{\"data\":{}}", FocusAssertionState::off()},
        AssertionCase {"mistyped identifier",
            "{\"data\":[{\"storeAssertionRecords\":[{\"assertionDetails\":{\"assertionDetailsModeIdentifier\":7}}]}]}",
            FocusAssertionState::off()},
        AssertionCase {"10,000 deep", deeplyNested(10000), FocusAssertionState::off()},
        AssertionCase {"huge",
            "{\"data\":[" + assertion("com.apple.focus.work") + "],\"pad\":\""
                + QByteArray(FocusRecordFile::maximumSize, 'x') + "\"}",
            FocusAssertionState::off()},
        AssertionCase {
            "not UTF-8", "{\"data\":[" + assertion("com.apple.focus.\xff\xfework") + "]}", FocusAssertionState::off()}),
    [](const auto& testInfo) { return testing::caseName(testInfo.param.name); });

TEST(FocusAssertionsFileTest, AMissingFileOrNoRecordsAtAllIsUnreadable)
{
    QTemporaryDir folder;
    EXPECT_EQ(FocusAssertionsReader(std::nullopt).readState(), FocusAssertionState::unreadable());
    EXPECT_EQ(FocusAssertionsReader(folder.filePath(QStringLiteral("Assertions.json"))).readState(),
        FocusAssertionState::unreadable());
    // This path exists but names a folder, so existence alone does not make a record readable.
    EXPECT_EQ(FocusAssertionsReader(folder.path()).readState(), FocusAssertionState::unreadable());

    QFile file(folder.filePath(QStringLiteral("Assertions.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"data\":[" + assertion("com.apple.focus.work") + "]}");
    // Closing flushes the buffered bytes, so the reader finds the complete record at the path that
    // was unreadable above.
    file.close();
    EXPECT_EQ(FocusAssertionsReader(file.fileName()).readState(),
        FocusAssertionState::on(QStringLiteral("com.apple.focus.work")));
}

// Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never ends. A
// reader that simply opened and read whatever lies at the path would hang here instead of failing.
TEST(FocusAssertionsFileTest, AFifoOrADeviceInItsPlaceIsUnreadableAtOnce)
{
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("fifo.json"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = folder.filePath(QStringLiteral("device.json"));
    // The device is reached through a symbolic link, so the kind of the link's target has to
    // count, not that of the link.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    EXPECT_EQ(FocusAssertionsReader(fifo).readState(), FocusAssertionState::unreadable());
    EXPECT_EQ(FocusAssertionsReader(device).readState(), FocusAssertionState::unreadable());
}

// Takes members of the modeConfigurations object, as "key":{...} text without outer braces.
QByteArray configurations(const QByteArray& modes)
{
    return "{\"data\":[{\"modeConfigurations\":{" + modes + "}}]}";
}

TEST(FocusMetadataReaderTest, DecodesModesAndRefusesAnyMistypedOrMissingField)
{
    const auto modes = FocusMetadataReader::decode(configurations(
        R"("a":{"mode":{"name":"Gym","modeIdentifier":"com.apple.focus.custom.gym","symbolImageName":"dumbbell.fill","tintColorName":"systemGreenColor"}})"));
    ASSERT_TRUE(modes);
    ASSERT_EQ(modes->size(), 1);
    EXPECT_EQ(modes->front().symbolImageName, QStringLiteral("dumbbell.fill"));

    // The identifier is required. The symbol and the colour may be absent, as in the file tests
    // below, but the mistyped colour further down still refuses the whole result.
    EXPECT_FALSE(FocusMetadataReader::decode(configurations(R"("a":{"mode":{"name":"Gym"}})")));
    EXPECT_FALSE(FocusMetadataReader::decode(configurations(R"("a":{"mode":{"name":1,"modeIdentifier":"x"}})")));
    EXPECT_FALSE(FocusMetadataReader::decode(
        configurations(R"("a":{"mode":{"name":"G","modeIdentifier":"x","tintColorName":false}})")));
    EXPECT_FALSE(FocusMetadataReader::decode("{\"data\":[{}]}"));
    EXPECT_FALSE(FocusMetadataReader::decode(deeplyNested(10000)));
    // An ordinary literal is needed here: in a raw string \xff would be four characters instead of
    // one invalid byte.
    EXPECT_FALSE(
        FocusMetadataReader::decode(configurations("\"a\":{\"mode\":{\"name\":\"G\xff\",\"modeIdentifier\":\"x\"}}")));
}

class FocusMetadataFileTest : public ::testing::Test {
protected:
    // Replaces the file and gives it a chosen date. The first close flushes the contents, because
    // a later write would move the date again; setFileTime() needs an open file, and ReadWrite
    // opens it without truncating.
    void write(const QByteArray& contents, const QDateTime& modified)
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    QString path() const { return folder.filePath(FocusMetadataReader::fileName()); }

    QTemporaryDir folder;
    // A fixed base date lets a test decide whether two versions of the file differ in date,
    // without waiting for the real clock.
    const QDateTime monday = QDateTime(QDate(2026, 3, 2), QTime(9, 0), utcZone());
};

TEST_F(FocusMetadataFileTest, ReadsTheFileAgainOnlyWhenItsDateChanges)
{
    write(configurations(R"("a":{"mode":{"name":"work","modeIdentifier":"com.apple.focus.work"}})"), monday);
    FocusMetadataReader reader(path());
    // Names match regardless of case and surrounding blanks, and identifiers regardless of case.
    // Both lookups are served by one decode.
    const auto found = reader.modeConfiguration(QStringLiteral("  Work "), std::nullopt);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->modeIdentifier, QStringLiteral("com.apple.focus.work"));
    EXPECT_TRUE(reader.modeConfiguration(QString(), QStringLiteral("COM.APPLE.FOCUS.WORK")));
    EXPECT_EQ(reader.decodeCount(), 1);

    // Null texts match no mode, and the unchanged file is not decoded again for them.
    EXPECT_FALSE(reader.modeConfiguration(QString(), QString()));
    EXPECT_EQ(reader.decodeCount(), 1);

    write(
        configurations(R"("a":{"mode":{"name":"Gym","modeIdentifier":"com.apple.focus.custom"}})"), monday.addSecs(60));
    EXPECT_TRUE(reader.modeConfiguration(QStringLiteral("gym"), std::nullopt));
    EXPECT_EQ(reader.decodeCount(), 2);

    // The file comes back with the same contents and date it had before removal, yet it must be
    // found again, so the date remembered from before must not hide its return. Over the two
    // lookups the count rises from 2 to 4.
    ASSERT_TRUE(QFile::remove(path()));
    EXPECT_FALSE(reader.modeConfiguration(QStringLiteral("gym"), std::nullopt));
    write(
        configurations(R"("a":{"mode":{"name":"Gym","modeIdentifier":"com.apple.focus.custom"}})"), monday.addSecs(60));
    EXPECT_TRUE(reader.modeConfiguration(QStringLiteral("gym"), std::nullopt));
    EXPECT_EQ(reader.decodeCount(), 4);
}

TEST_F(FocusMetadataFileTest, WithoutRecordsEveryLookupIsAbsent)
{
    // With no path there is nothing to decode, so the count stays at 0.
    FocusMetadataReader reader(std::nullopt);
    EXPECT_FALSE(reader.modeConfiguration(QStringLiteral("Work"), QStringLiteral("com.apple.focus.work")));
    EXPECT_EQ(reader.decodeCount(), 0);
}

struct DecoderCase {
    const char* text;
    // Without a value, the decoder is expected to find nothing.
    std::optional<const char*> identifier;
    std::optional<const char*> name;
};

class FocusMetadataDecoderTest : public ::testing::TestWithParam<DecoderCase> { };

TEST_P(FocusMetadataDecoderTest, FindsTheTabledIdentifierAndName)
{
    // The last row holds a non-ASCII space, so the literal must be decoded as UTF-8 before the
    // search.
    const QString text = QString::fromUtf8(GetParam().text);
    EXPECT_EQ(FocusMetadataDecoder::extractIdentifier(text), testing::optionalText(GetParam().identifier))
        << GetParam().text;
    EXPECT_EQ(FocusMetadataDecoder::extractName(text), testing::optionalText(GetParam().name)) << GetParam().text;
}

// Values end before a closing quote, semicolon or angle bracket. A blank quoted name is passed
// over in favour of the semanticType after it. The quoted com.apple.focus.gaming also yields the
// name gaming, while the identifier in running text yields no name. The em space in the last row
// is skipped like an ordinary blank.
INSTANTIATE_TEST_SUITE_P(Table, FocusMetadataDecoderTest,
    ::testing::Values(DecoderCase {"mode changed to com.apple.focus.work;", "com.apple.focus.work", std::nullopt},
        DecoderCase {"activityIdentifier: 1A2B-C3", "1A2B-C3", std::nullopt},
        DecoderCase {"no focus here", std::nullopt, std::nullopt},
        DecoderCase {"name = \"Deep Work\"", std::nullopt, "Deep Work"},
        DecoderCase {"displayName=Writing; other", std::nullopt, "Writing"},
        DecoderCase {"semanticType: Reading>", std::nullopt, "Reading"},
        DecoderCase {"modeIdentifier: 'com.apple.focus.gaming'", "com.apple.focus.gaming", "gaming"},
        DecoderCase {"name = \"  \"; semanticType: Sleep", std::nullopt, "Sleep"},
        DecoderCase {"semanticModeIdentifier:\u2003custom-7", "custom-7", std::nullopt}));

} // namespace
} // namespace larkspire
