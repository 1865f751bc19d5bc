/*
 * Checks how an identifier and a name are dug out of a notification payload, which may hold maps,
 * lists, property lists, JSON or plain text. Helpers build the encoded and the extremely nested
 * inputs, and a table runs them through extract() without log data. The last test adds the log
 * stream's latest pair, which fills in what the payload lacks.
 */
#include "Features/Focus/FocusPayloadReader.h"
#include "Core/Data/PropertyListDecoder.h"

#include <QUuid>

#include <plist/plist.h>

#include "FocusTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

// A property list as the system would send it, built by libplist itself.
QByteArray propertyList(const QVariantMap& entries, bool binary)
{
    plist_t dictionary = plist_new_dict();
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        // The dictionary takes over each string node, so freeing the dictionary below frees them
        // too.
        plist_dict_set_item(
            dictionary, it.key().toUtf8().constData(), plist_new_string(it->toString().toUtf8().constData()));
    }
    char* bytes = nullptr;
    uint32_t length = 0;
    if (binary) {
        plist_to_bin(dictionary, &bytes, &length);
    } else {
        plist_to_xml(dictionary, &bytes, &length);
    }
    // Copies the bytes before the buffer is freed. The explicit length matters because a binary
    // list can contain zero bytes.
    QByteArray result(bytes, static_cast<qsizetype>(length));
    free(bytes); // NOLINT: malloc'd by libplist
    plist_free(dictionary);
    return result;
}

// Written as text and properly closed at each level, so depth is the only unusual thing about it.
QByteArray deepXmlList(int depth)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">";
    for (int i = 0; i < depth; ++i) {
        xml += "<array>";
    }
    for (int i = 0; i < depth; ++i) {
        xml += "</array>";
    }
    return xml + "</plist>";
}

// Wraps from the inside out: a depth of 2 gives details, holding details, holding the innermost
// value.
QVariant deepMap(int depth, const QVariant& innermost)
{
    QVariant value = innermost;
    for (int i = 0; i < depth; ++i) {
        value = QVariantMap {{QStringLiteral("details"), value}};
    }
    return value;
}

FocusLogMetadata pair(std::optional<QString> identifier, std::optional<QString> name)
{
    return {std::move(identifier), std::move(name)};
}

// Stands above the table that uses it, as objects at this level are initialised from top to
// bottom.
const QString work = QStringLiteral("com.apple.focus.work");

struct PayloadCase {
    // Also becomes part of the test's name, so it must stay unique within the table.
    const char* name;
    FocusPayloadReader::Payload payload;
    FocusLogMetadata expected;
};

class FocusPayloadReaderTest : public ::testing::TestWithParam<PayloadCase> { };

TEST_P(FocusPayloadReaderTest, FindsTheTabledIdentifierAndName)
{
    // Passes no log metadata, so whatever is found comes from the payload itself.
    EXPECT_EQ(FocusPayloadReader::extract(GetParam().payload, std::nullopt), GetParam().expected) << GetParam().name;
}

// Blanks and quotes are stripped: " \"Work\" " gives Work, and " ' ' " leaves nothing, which
// counts as absent. Encoded data is opened even under a key, so the XML list stored as identifier
// yields the identifier inside it. A UUID comes out in upper case without braces. The 10,000-level
// map does hold a name at its bottom, yet the expected result is empty; the huge data is one byte
// over the decoder's limit.
INSTANTIATE_TEST_SUITE_P(Table, FocusPayloadReaderTest,
    ::testing::Values(PayloadCase {"keys",
                          {QVariantMap {{u"focusModeIdentifier"_s, work}, {u"focusModeName"_s, u"Work"_s}}, QVariant()},
                          pair(work, u"Work"_s)},
        PayloadCase {"nested name", {QVariantMap {{u"details"_s, QVariantMap {{u"name"_s, u"Gym"_s}}}}, QVariant()},
            pair(std::nullopt, u"Gym"_s)},
        PayloadCase {"quotes and blanks", {QVariantMap {{u"name"_s, u" \"Work\" "_s}}, QVariant()},
            pair(std::nullopt, u"Work"_s)},
        PayloadCase {
            "blank name", {QVariantMap {{u"name"_s, u" ' ' "_s}}, QVariant()}, pair(std::nullopt, std::nullopt)},
        PayloadCase {"binary plist object",
            {QVariant(), propertyList({{u"identifier"_s, work}, {u"name"_s, u"Work"_s}}, true)}, pair(work, u"Work"_s)},
        PayloadCase {"XML plist under a key",
            {QVariantMap {{u"identifier"_s, propertyList({{u"identifier"_s, work}}, false)}}, QVariant()},
            pair(work, std::nullopt)},
        PayloadCase {"JSON fragment", {QVariant(), QByteArray("\"Reading\"")}, pair(std::nullopt, std::nullopt)},
        PayloadCase {"JSON object", {QVariant(), QByteArray(R"({"uuid":"A-1","displayName":"Deep Work"})")},
            pair(u"A-1"_s, u"Deep Work"_s)},
        PayloadCase {"UUID value",
            {QVariantMap {{u"UUID"_s, QUuid::fromString(u"{0d5c0d7e-9a3c-4c6f-8d3e-2f1b5a7c9e11}"_s)}}, QVariant()},
            pair(u"0D5C0D7E-9A3C-4C6F-8D3E-2F1B5A7C9E11"_s, std::nullopt)},
        PayloadCase {"description text", {QVariantList {u"mode changed to com.apple.focus.sleep"_s}, QVariant()},
            pair(u"com.apple.focus.sleep"_s, std::nullopt)},
        // A value of the wrong kind is found by no key; the text form of the payload
        // still carries the list's opening, as the system's own rendering does.
        PayloadCase {
            "mistyped", {QVariantMap {{u"name"_s, QVariantList {u"Work"_s}}}, QVariant()}, pair(std::nullopt, u"("_s)},
        PayloadCase {"not UTF-8 data", {QVariantMap {{u"name"_s, QByteArray("Wo\xff\xferk")}}, QVariant()},
            pair(std::nullopt, u"{length = 6, bytes = 0x576ffffe726b}"_s)},
        PayloadCase {"10,000 deep map", {deepMap(10000, QVariantMap {{u"name"_s, u"Deep"_s}}), QVariant()},
            pair(std::nullopt, std::nullopt)},
        PayloadCase {"10,000 deep property list", {QVariant(), deepXmlList(10000)}, pair(std::nullopt, std::nullopt)},
        PayloadCase {"huge data", {QVariant(), QByteArray(PropertyListDecoder::maximumSize + 1, '[')},
            pair(std::nullopt, std::nullopt)},
        PayloadCase {"nothing", {QVariant(), QVariant()}, pair(std::nullopt, std::nullopt)}),
    [](const auto& testInfo) { return testing::caseName(testInfo.param.name); });

TEST(FocusPayloadReaderLogTest, WhatThePayloadLacksComesFromTheLogStream)
{
    const FocusLogMetadata latest = pair(u"com.apple.focus.gaming"_s, u"Gaming"_s);
    EXPECT_EQ(FocusPayloadReader::extract({QVariant(), QVariant()}, latest), latest);
    // The two sources are merged field by field: "Play" comes from the payload and the missing
    // identifier from the log.
    EXPECT_EQ(FocusPayloadReader::extract({QVariantMap {{u"name"_s, u"Play"_s}}, QVariant()}, latest),
        pair(u"com.apple.focus.gaming"_s, u"Play"_s));
}

} // namespace
} // namespace larkspire
