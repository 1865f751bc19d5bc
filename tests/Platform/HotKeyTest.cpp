#include "Platform/HotKey.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

TEST(HotKeyTest, TheStorageFormIsTwoDecimalNumbersJoinedByAColon)
{
    EXPECT_EQ(HotKey::fromStorageValue(QStringLiteral("40:768")), (HotKey {40, 0x300}));
    EXPECT_EQ(HotKey::fromStorageValue(QStringLiteral("+40:768")), (HotKey {40, 0x300}));
    EXPECT_EQ(HotKey::fromStorageValue(QStringLiteral("-0:256")), (HotKey {0, 0x100}));
    EXPECT_EQ(HotKey::fromStorageValue(QStringLiteral("40::768")), (HotKey {40, 0x300})) << "empty pieces are dropped";
    for (const char* text : {"", "40", "40:", ":768", "40:768:0", "forty:768", " 40:768", "40:-1", "4294967296:0"}) {
        EXPECT_EQ(HotKey::fromStorageValue(QString::fromLatin1(text)), std::nullopt) << text;
    }
    EXPECT_EQ((HotKey {49, 0x1100}).storageValue(), u"49:4352");
}

} // namespace
} // namespace larkspire
