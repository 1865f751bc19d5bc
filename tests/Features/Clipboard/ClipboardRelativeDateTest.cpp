#include "Features/Clipboard/ClipboardRelativeDate.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

struct RelativeDateCase {
    QLocale locale;
    qint64 secondsAgo;
    const char* expected;
};

TEST(ClipboardRelativeDateTest, CountsTakeTheirLanguagesPluralAlsoInTheCLocale)
{
    const QDateTime now(QDate(2026, 3, 4), QTime(12, 0));
    const RelativeDateCase cases[] {
        {QLocale::c(), 60, "1 minute ago"},
        {QLocale::c(), 120, "2 minutes ago"},
        {QLocale::c(), 3600, "1 hour ago"},
        {QLocale(QStringLiteral("en_US")), 90, "1 minute ago"},
        {QLocale(QStringLiteral("de_DE")), 60, "vor 1 Minute"},
        {QLocale(QStringLiteral("de_DE")), 180, "vor 3 Minuten"},
    };
    for (const RelativeDateCase& entry : cases) {
        EXPECT_EQ(ClipboardRelativeDate::text(now.addSecs(-entry.secondsAgo), now, entry.locale),
            QString::fromUtf8(entry.expected))
            << entry.locale.name().toStdString() << " " << entry.secondsAgo;
    }
}

} // namespace
} // namespace larkspire
