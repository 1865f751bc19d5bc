#include "Core/Data/PropertyListDecoder.h"

#include <gtest/gtest.h>

#include <QList>
#include <QVariantMap>

namespace {

using larkspire::PropertyListDecoder;

// A binary list of the given objects, the first the top one, with two-byte
// references and four-byte offsets.
QByteArray binaryPropertyList(const QList<QByteArray>& objects)
{
    const auto bigEndian = [](quint64 value, int size) {
        QByteArray bytes(size, '\0');
        for (int i = size - 1; i >= 0; --i, value >>= 8) {
            bytes[i] = char(value & 0xff);
        }
        return bytes;
    };
    QByteArray list("bplist00");
    QList<qsizetype> offsets;
    for (const QByteArray& object : objects) {
        offsets.append(list.size());
        list += object;
    }
    const qsizetype table = list.size();
    for (const qsizetype offset : offsets) {
        list += bigEndian(quint64(offset), 4);
    }
    return list + QByteArray(6, '\0') + "\x04\x02" + bigEndian(quint64(objects.size()), 8) + bigEndian(0, 8)
        + bigEndian(quint64(table), 8);
}

QByteArray binaryArrayOf(const QList<quint16>& references)
{
    QByteArray array(1, char(0xa0 | references.size()));
    for (const quint16 reference : references) {
        array += char(reference >> 8);
        array += char(reference & 0xff);
    }
    return array;
}

// count objects, each an array of the next one (twice where shared), the last
// one true.
QByteArray binaryNestedArrays(int count, bool shared)
{
    QList<QByteArray> objects;
    for (int i = 1; i < count; ++i) {
        objects.append(shared ? binaryArrayOf({quint16(i), quint16(i)}) : binaryArrayOf({quint16(i)}));
    }
    objects.append("\x09");
    return binaryPropertyList(objects);
}

// {key: value} in the binary form.
QByteArray binaryDictionaryOf(const QByteArray& key, const QByteArray& value)
{
    return binaryPropertyList({QByteArray("\xd1\x00\x01\x00\x02", 5), key, value});
}

// Strings are other programs' data: a NUL character inside one ends the string
// there (libplist keeps its strings as C strings), not the program. libplist's
// copying getter asserts on a UTF-16 one.
TEST(PropertyListDecoderTest, KeepsStringsHoldingNulCharacters)
{
    const QByteArray forms[] = {
        QByteArray("Sa\x00"
                   "b",
            4),
        QByteArray("\x63\x00"
                   "a\x00\x00\x00"
                   "b",
            7),
    };
    for (const QByteArray& text : forms) {
        SCOPED_TRACE(text.toHex().toStdString());
        const std::optional<QVariant> decoded = PropertyListDecoder::decode(binaryDictionaryOf("Qk", text));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->toMap().value(QStringLiteral("k")).toString(), QStringLiteral("a"));
    }
}

// libplist ends the program on a dictionary key holding a NUL character where
// its text is UTF-16, so a list with such a key is refused instead (no program
// writes keys like it).
TEST(PropertyListDecoderTest, RefusesABinaryListWithAKeyHoldingANulCharacter)
{
    struct KeyForms {
        QByteArray withNul;
        QByteArray plain;
    };
    const KeyForms forms[] = {
        {QByteArray("Sa\x00"
                    "b",
             4),
            "Saxb"},
        {QByteArray("\x63\x00"
                    "a\x00\x00\x00"
                    "b",
             7),
            QByteArray("\x63\x00"
                       "a\x00x\x00"
                       "b",
                7)},
    };
    for (const KeyForms& key : forms) {
        SCOPED_TRACE(key.withNul.toHex().toStdString());
        EXPECT_EQ(PropertyListDecoder::decode(binaryDictionaryOf(key.withNul, "Qk")), std::nullopt);
        const std::optional<QVariant> decoded = PropertyListDecoder::decode(binaryDictionaryOf(key.plain, "Qk"));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->toMap().value(QStringLiteral("axb")).toString(), QStringLiteral("k"));
    }
}

QByteArray propertyListXml(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">" + body + "</plist>";
}

// NUL characters and references reach libplist's XML reader in many forms: it
// refuses a reference to NUL or past Unicode and every entity it does not know,
// and a NUL character ends a key or a string there, as in the binary form.
TEST(PropertyListDecoderTest, ReadsOrRefusesXmlHoldingNulCharactersAndReferences)
{
    struct XmlCase {
        const char* name;
        QByteArray body;
        std::optional<QVariantMap> expected;
    };
    const QByteArray nul(1, '\0');
    const auto keyed = [](const QString& key, const QString& value) { return QVariantMap {{key, value}}; };
    const XmlCase cases[] = {
        {"decimal NUL reference in a key", "<dict><key>a&#0;b</key><string>v</string></dict>", std::nullopt},
        {"hex NUL reference in a key", "<dict><key>a&#x0;b</key><string>v</string></dict>", std::nullopt},
        {"long NUL reference in a string", "<dict><key>k</key><string>a&#x000000000;b</string></dict>", std::nullopt},
        {"reference past 2^64", "<dict><key>k</key><string>&#99999999999999999999;</string></dict>", std::nullopt},
        {"reference past Unicode", "<dict><key>k</key><string>&#x110000;</string></dict>", std::nullopt},
        {"declared entity",
            "<!DOCTYPE plist [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
            "<dict><key>k</key><string>&b;</string></dict>",
            std::nullopt},
        {"references kept", "<dict><key>a&#x41;&amp;</key><string>&#66;&lt;</string></dict>",
            keyed(QStringLiteral("aA&"), QStringLiteral("B<"))},
        {"NUL character in a key", "<dict><key>a" + nul + "b</key><string>v</string></dict>",
            keyed(QStringLiteral("a"), QStringLiteral("v"))},
        {"NUL character in a string", "<dict><key>k</key><string>a" + nul + "b</string></dict>",
            keyed(QStringLiteral("k"), QStringLiteral("a"))},
        {"NUL character in a section", "<dict><key>k</key><string>a<![CDATA[" + nul + "b]]></string></dict>",
            keyed(QStringLiteral("k"), QStringLiteral("a"))},
    };
    for (const XmlCase& row : cases) {
        SCOPED_TRACE(row.name);
        const std::optional<QVariant> decoded = PropertyListDecoder::decode(propertyListXml(row.body));
        ASSERT_EQ(decoded.has_value(), row.expected.has_value());
        if (row.expected) {
            EXPECT_EQ(decoded->toMap(), *row.expected);
        }
    }
}

// Property lists come as XML or in the binary form; text in JSON or in the old
// OpenStep form, which newer libplist versions would read too, is refused.
TEST(PropertyListDecoderTest, RefusesTextThatIsNeitherXmlNorBinary)
{
    const QByteArray texts[] = {
        R"({"k": "v"})",
        R"(["a", 1])",
        "{ k = v; }",
        "( a, b )",
        "plain words",
    };
    for (const QByteArray& text : texts) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(PropertyListDecoder::decode(text), std::nullopt);
    }
}

// libplist copies a binary list's object at every reference to it and reads
// nesting recursively, slowing with its square: a list that would expand past
// the node cap or nest deeper than libplist reads at ease is refused.
TEST(PropertyListDecoderTest, RefusesBinaryListsThatExpandOrNestTooFar)
{
    struct BinaryCase {
        const char* name;
        QByteArray list;
        bool decoded;
    };
    const BinaryCase cases[] = {
        {"arrays sharing their elements, 2^15 values", binaryNestedArrays(16, true), true},
        {"arrays sharing their elements, 2^17 values", binaryNestedArrays(18, true), false},
        {"fourteen values sharing one", binaryPropertyList({binaryArrayOf(QList<quint16>(14, 1)), "\x09"}), true},
        {"500 nested arrays", binaryNestedArrays(501, false), true},
        {"20,000 nested arrays", binaryNestedArrays(20001, false), false},
        {"an array holding itself", binaryPropertyList({binaryArrayOf({0})}), false},
    };
    for (const BinaryCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PropertyListDecoder::decode(row.list).has_value(), row.decoded);
    }
}

} // namespace
