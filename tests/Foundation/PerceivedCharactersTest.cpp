/*
 * Checks that a prefix is counted in perceived characters, not in QChars, so that a flag or a
 * letter with its marks is kept whole.
 */
#include "Foundation/PerceivedCharacters.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

TEST(PerceivedCharacters, APrefixNeverSplitsACharacterHoweverLongItIs)
{
    const QString flag = QStringLiteral("\U0001F1EB\U0001F1F7");
    // 301 QChars, the letter and 300 combining accents, which count as one character.
    const QString marked = u'e' + QString(300, QChar(0x0301));
    struct Case {
        const char* name;
        QString text;
        int count;
        QString prefix;
    };
    // In the last case 40 plain letters and the marked one make 41 characters, so the expected
    // prefix is 341 QChars long and stops before the b.
    const Case cases[] {
        {"shorter than the count", QStringLiteral("abc"), 5, QStringLiteral("abc")},
        {"empty", QString(), 3, QString()},
        {"none wanted", QStringLiteral("abc"), 0, QString()},
        {"flags", flag.repeated(40), 30, flag.repeated(30)},
        {"one letter with 300 marks", marked + QStringLiteral("xyz"), 1, marked},
        {"marks past the first window", QString(40, u'a') + marked + u'b', 41, QString(40, u'a') + marked},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(PerceivedCharacters::prefix(entry.text, entry.count), entry.prefix) << entry.name;
    }
}

TEST(PerceivedCharacters, APrefixOfAHugeTextIsTakenFromItsStart)
{
    const QString huge(20'000'000, u'x');
    EXPECT_EQ(PerceivedCharacters::prefix(huge, 4096), QString(4096, u'x'));
}

} // namespace
} // namespace larkspire
