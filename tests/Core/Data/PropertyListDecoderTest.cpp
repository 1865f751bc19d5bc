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

} // namespace
