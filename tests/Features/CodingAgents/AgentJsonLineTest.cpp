/*
 * Holds the line reader to Qt's JSON reader: what it accepts has to mean the same, and malformed
 * text, too deep nesting and too many values have to be refused. Two mutually recursive helpers
 * turn a parsed line into Qt's types for the comparison. The other tests read a line and look at
 * its root, or count its values without reading it.
 */
#include "Features/CodingAgents/AgentJsonLine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// Declared ahead because the two converters call each other, one level of nesting at a time.
QJsonValue jsonLineAsQt(const AgentJsonValue& value);

// The line's object rebuilt as Qt's, to compare with what Qt's reader makes of the same text.
QJsonObject jsonLineObjectAsQt(const AgentJsonObject& object)
{
    QJsonObject result;
    for (const AgentJsonObject::Member& member : object.members()) {
        result.insert(member.key, jsonLineAsQt(member.value));
    }
    return result;
}

QJsonValue jsonLineAsQt(const AgentJsonValue& value)
{
    if (value.isObject()) {
        return jsonLineObjectAsQt(value.toObject());
    }
    if (value.isArray()) {
        QJsonArray array;
        for (const AgentJsonValue element : value.toArray()) {
            array.append(jsonLineAsQt(element));
        }
        return array;
    }
    if (value.isString()) {
        return value.toString();
    }
    if (value.isDouble()) {
        return value.toDouble();
    }
    if (value.isBool()) {
        return value.toBool();
    }
    return value.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(QJsonValue::Undefined);
}

TEST(AgentJsonLineTest, ReadsWhatQtReadsAndMeansTheSame)
{
    // Among the cases are a CR after the object, the escape of a lone surrogate, the highest code
    // point U+10FFFF as raw UTF-8, a repeated key whose last value wins, and a key spelt with an
    // escape.
    const char* lines[] = {
        R"({})",
        " {\"a\" : [ 1 , -2.5e3 , 0 , -0, 1E-2, true, false, null, {}, [] ] }\r",
        R"({"type":"user","message":{"content":[{"type":"text","text":"x"}],"n":{"deep":{"deeper":[[[]]]}}}})",
        R"({"s":"quote \" slash \/ back \\ \b\f\n\r\t","u":"\u00e9\u20AC\ud83d\ude00 \ud800"})",
        "{\"utf8\":\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf\",\"\xc3\xa9\":1}",
        R"({"a":1,"b":2,"a":3})",
        R"({"\u0074ype":"assistant"})",
    };
    for (const char* text : lines) {
        AgentJsonLine line;
        ASSERT_TRUE(line.read(QByteArray(text))) << text;
        const QJsonDocument qt = QJsonDocument::fromJson(QByteArray(text));
        ASSERT_TRUE(qt.isObject()) << text;
        // QJsonObject does not keep the order of insertion, so this compares keys and values, not
        // their order.
        EXPECT_EQ(jsonLineObjectAsQt(line.root()), qt.object()) << text;
    }
}

TEST(AgentJsonLineTest, RefusesWhatIsNotOneWellFormedObject)
{
    // 1e400 and 1e-400 lie outside what a double can hold. The byte sequences in the strings are,
    // in turn, a stray byte, two overlong forms, a surrogate, a code point above U+10FFFF and a
    // sequence cut short.
    const char* lines[] = {
        "",
        "   ",
        "[1]",
        "\"text\"",
        "{\"a\":1} x",
        "{\"a\":1}{}",
        "{\"a\":1,}",
        "{\"a\":[1,]}",
        "{\"a\" 1}",
        "{a:1}",
        "{\"a\":01}",
        "{\"a\":-}",
        "{\"a\":1.}",
        "{\"a\":.5}",
        "{\"a\":1e}",
        "{\"a\":+1}",
        "{\"a\":1e400}",
        "{\"a\":1e-400}",
        "{\"a\":tru}",
        "{\"a\":nul}",
        "{\"a\":\"unended}",
        "{\"a\":\"\\x\"}",
        "{\"a\":\"\\u12\"}",
        "{\"a\":\"raw\ttab\"}",
        "{\"a\":\"\xff\"}",
        "{\"a\":\"\xc0\x80\"}",
        "{\"a\":\"\xe0\x9f\xbf\"}",
        "{\"a\":\"\xed\xa0\x80\"}",
        "{\"a\":\"\xf4\x90\x80\x80\"}",
        "{\"a\":\"\xe2\x82\"}",
        "{\"\xff\":1}",
        "{\"a\":[",
        "{\"a\":{\"b\":1}",
    };
    for (const char* text : lines) {
        AgentJsonLine line;
        EXPECT_FALSE(line.read(QByteArray(text))) << text;
        // A refused line leaves an empty root, even where `a` had been read in full before the
        // error, as in `{"a":1} x`.
        EXPECT_TRUE(line.root().value(u"a").isUndefined()) << text;
    }

    // Nesting is held to the same depth as Qt's reader holds it.
    const auto nested = [](int depth) -> QByteArray {
        // The object is the first level, so depth 3 gives `{"a":[[]]}` with two arrays.
        return "{\"a\":" + QByteArray(depth - 1, '[') + QByteArray(depth - 1, ']') + '}';
    };
    AgentJsonLine line;
    EXPECT_TRUE(line.read(nested(AgentJsonLine::depthLimit)));
    EXPECT_FALSE(line.read(nested(AgentJsonLine::depthLimit + 1)));
}

TEST(AgentJsonLineTest, ALineOfMoreValuesThanTheLimitIsRefusedAndTheScanCountsThemAlike)
{
    // The root object, the member's array and its numbers.
    const auto numbers
        = [](qsizetype count) -> QByteArray { return "{\"a\":[" + QByteArray("0,").repeated(count - 1) + "0]}"; };
    const qsizetype fits = AgentJsonLine::valueLimit - 2;
    AgentJsonLine line;
    EXPECT_TRUE(line.read(numbers(fits)));
    EXPECT_EQ(line.root().value(u"a").toArray().size(), fits);
    EXPECT_FALSE(line.read(numbers(fits + 1)));
    // The limit itself is still allowed: the scan says yes from one value above it, just where
    // `read` begins to refuse.
    EXPECT_FALSE(AgentJsonLine::holdsMoreValuesThan(numbers(fits), AgentJsonLine::valueLimit));
    EXPECT_TRUE(AgentJsonLine::holdsMoreValuesThan(numbers(fits + 1), AgentJsonLine::valueLimit));
    // Commas and brackets inside strings, escaped quotes among them, are no values.
    EXPECT_FALSE(AgentJsonLine::holdsMoreValuesThan(R"({"a":"[,{,\",]"})", 2));
    // The root, the string, the array and its number make four; keys are not counted.
    EXPECT_TRUE(AgentJsonLine::holdsMoreValuesThan(R"({"a":"x","b":[1]})", 3));
}

TEST(AgentJsonLineTest, ValuesAreReadByType)
{
    AgentJsonLine line;
    ASSERT_TRUE(line.read(QByteArrayLiteral(
        R"({"s":"x","n":2,"big":-123456789012345678,"t":true,"z":null,"o":{"k":"v"},"a":["p","q"],"e":"caf\u00e9","changes":{"/b":1,"/a":2,"/b":3}})")));
    const AgentJsonObject root = line.root();
    EXPECT_TRUE(root.value(u"s").isString(u"x"));
    EXPECT_FALSE(root.value(u"s").isString(u"xy"));
    EXPECT_TRUE(root.value(u"e").isString(u"caf\u00e9"));
    EXPECT_FALSE(root.value(u"n").isString(u"2"));
    EXPECT_EQ(root.value(u"n").toDouble(), 2);
    // Asking for the wrong type gives an empty result and no error, so lookups can be chained
    // without checking each step.
    EXPECT_EQ(root.value(u"n").toString(), QString());
    EXPECT_EQ(root.value(u"big").toDouble(), -123456789012345678.0);
    EXPECT_TRUE(root.value(u"t").toBool());
    EXPECT_TRUE(root.value(u"z").isNull());
    EXPECT_TRUE(root.value(u"missing").isUndefined());
    EXPECT_FALSE(root.contains(u"missing"));
    EXPECT_EQ(root.value(u"o").toObject().value(u"k").toString(), QStringLiteral("v"));
    EXPECT_TRUE(root.value(u"s").toObject().value(u"k").isUndefined());
    EXPECT_EQ(root.value(u"a").toArray().size(), 2);
    EXPECT_EQ(root.value(u"o").toArray().size(), 0);

    QStringList keys;
    for (const AgentJsonObject::Member& member : root.value(u"changes").toObject().members()) {
        keys.append(member.key + u'=' + QString::number(member.value.toDouble()));
    }
    // A repeated key keeps its first place and takes its last value: `/b` comes first with 3.
    // Members follow the order of the text and are not sorted.
    EXPECT_EQ(keys, (QStringList {QStringLiteral("/b=3"), QStringLiteral("/a=2")}));
}

} // namespace
} // namespace larkspire
