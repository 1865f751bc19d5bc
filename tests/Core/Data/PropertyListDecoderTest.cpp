#include "Core/Data/PropertyListDecoder.h"

#include <gtest/gtest.h>

#include <QVariantMap>

namespace {

using larkspire::PropertyListDecoder;

// Strings are other programs' data: a NUL character inside one ends the string
// there (libplist keeps its strings as C strings), not the program.
TEST(PropertyListDecoderTest, KeepsStringsHoldingNulCharacters)
{
    // {"k": "a\0b"} in the binary form.
    const QByteArray binary("bplist00\xd1\x01\x02Qk"
                            "Sa\x00"
                            "b\x08\x0b\x0d\x00\x00\x00\x00\x00\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00"
                            "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x11",
        52);
    const std::optional<QVariant> decoded = PropertyListDecoder::decode(binary);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->toMap().value(QStringLiteral("k")).toString(), QStringLiteral("a"));
}

// libplist ends the program on a dictionary key holding a NUL character, so
// such a list is refused instead (no program writes keys like it).
TEST(PropertyListDecoderTest, RefusesABinaryListWithAKeyHoldingANulCharacter)
{
    // {"a\0b": "k"} in the binary form.
    const QByteArray binary("bplist00\xd1\x01\x02"
                            "Sa\x00"
                            "bQk\x08\x0b\x0f\x00\x00\x00\x00\x00\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00"
                            "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x11",
        52);
    EXPECT_EQ(PropertyListDecoder::decode(binary), std::nullopt);
    QByteArray plain = binary;
    plain[13] = 'x';
    const std::optional<QVariant> decoded = PropertyListDecoder::decode(plain);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->toMap().value(QStringLiteral("axb")).toString(), QStringLiteral("k"));
}

} // namespace
