/*
 * Checks that a time is written in the locale's short form without seconds: 14:05:09 becomes 14:05
 * or, in American English, 2:05 PM.
 */
#include "Shared/Localisation/ClockTimeText.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

TEST(ClockTimeTextTest, TheLocalesShortTimeToTheMinuteEvenWhereItsShortFormHasSeconds)
{
    const QTime time(14, 5, 9);
    EXPECT_EQ(ClockTimeText::hourAndMinute(time, QLocale::c()), QStringLiteral("14:05"));
    EXPECT_EQ(ClockTimeText::hourAndMinute(time, QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("14:05"));
    const QString american = ClockTimeText::hourAndMinute(time, QLocale(QLocale::English, QLocale::UnitedStates));
    // The separator before PM is left open, as locale data differ there.
    EXPECT_TRUE(american.startsWith(QStringLiteral("2:05")) && american.endsWith(QStringLiteral("PM")))
        << american.toStdString();
}

} // namespace
} // namespace larkspire
