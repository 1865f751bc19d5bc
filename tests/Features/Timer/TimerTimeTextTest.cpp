/*
 * Checks how a number of seconds becomes text in the clock, local and expanded forms. One table
 * runs each value through all three, the first two by way of the view models' formatTime and the
 * third through TimerTimeText itself. A second test calls TimerTimeText with NaN, infinities and
 * 1e20.
 */
#include "Features/Timer/TimerTimeText.h"
#include "Features/Timer/LocalTimerViewModel.h"
#include "Features/Timer/TimerViewModel.h"

#include <gtest/gtest.h>

#include <limits>

namespace larkspire {
namespace {

struct TimerTextCase {
    double seconds;
    const char* clock;
    const char* local;
    const char* expanded;
};

TEST(TimerTimeTextTest, EachTimerWritesItsRemainingTimeInItsOwnForm)
{
    // The clock and local forms round up, so 59.01 already reads 01:00; the expanded form rounds
    // to the nearest second and still reads 00:59. The change to hours follows the rounded value:
    // 3599.4 is 1h in the first two but 59:59 expanded.
    const TimerTextCase cases[] = {
        {0, "00:00", "0:00", "00:00"},
        {0.2, "00:01", "0:01", "00:00"},
        {-3, "00:00", "0:00", "00:00"},
        {59.01, "01:00", "1:00", "00:59"},
        {59.5, "01:00", "1:00", "01:00"},
        {65, "01:05", "1:05", "01:05"},
        {90.4, "01:31", "1:31", "01:30"},
        {3599, "59:59", "59:59", "59:59"},
        {3599.4, "1h", "1h", "59:59"},
        {3599.5, "1h", "1h", "1:00:00"},
        {3600, "1h", "1h", "1:00:00"},
        {3659, "1h", "1h", "1:00:59"},
        {3660, "1h 1min", "1h 1min", "1:01:00"},
        {3725, "1h 2min", "1h 2min", "1:02:05"},
        {5400, "1h 30min", "1h 30min", "1:30:00"},
        {86399, "23h 59min", "23h 59min", "23:59:59"},
    };
    for (const TimerTextCase& c : cases) {
        EXPECT_EQ(TimerViewModel::formatTime(c.seconds), QLatin1String(c.clock)) << c.seconds;
        EXPECT_EQ(LocalTimerViewModel::formatTime(c.seconds), QLatin1String(c.local)) << c.seconds;
        EXPECT_EQ(TimerTimeText::expanded(c.seconds), QLatin1String(c.expanded)) << c.seconds;
    }
}

TEST(TimerTimeTextTest, NonFiniteAndHugeSecondsNeverCrashTheTexts)
{
    EXPECT_EQ(TimerTimeText::clock(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("00:00"));
    EXPECT_EQ(TimerTimeText::local(-std::numeric_limits<double>::infinity()), QStringLiteral("0:00"));
    EXPECT_TRUE(TimerTimeText::clock(1e20).contains(u'h'));
    EXPECT_TRUE(TimerTimeText::expanded(std::numeric_limits<double>::infinity()).contains(u':'));
}

} // namespace
} // namespace larkspire
