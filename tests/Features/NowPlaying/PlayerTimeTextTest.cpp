/*
 * Checks the text shown for a number of seconds, with and without a leading zero on the minutes,
 * from ordinary times to values that are no usable time.
 */
#include "Features/NowPlaying/PlayerTimeText.h"

#include <gtest/gtest.h>

#include <limits>

namespace larkspire {
namespace {

struct TimeCase {
    double seconds;
    const char* padded;
    const char* unpadded;
};

TEST(PlayerTimeText, roundsToWholeSecondsAndShowsHoursFromAnHourOn)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Rounding comes before the split into units, so 59.5 becomes 1:00 and 3599.5 already shows
    // hours. Negative times show as zero, but infinities, NaN and anything from 2 to the power of
    // 63 upwards give dashes.
    for (const TimeCase& entry : {
             TimeCase {65, "01:05", "1:05"},
             TimeCase {65.4, "01:05", "1:05"},
             TimeCase {59.5, "01:00", "1:00"},
             TimeCase {0, "00:00", "0:00"},
             TimeCase {3599.4, "59:59", "59:59"},
             TimeCase {3599.5, "1:00:00", "1:00:00"},
             TimeCase {3725, "1:02:05", "1:02:05"},
             TimeCase {7384, "2:03:04", "2:03:04"},
             TimeCase {36000, "10:00:00", "10:00:00"},
             TimeCase {-3, "00:00", "0:00"},
             TimeCase {-1e300, "00:00", "0:00"},
             TimeCase {infinity, "--:--", "--:--"},
             TimeCase {-infinity, "--:--", "--:--"},
             TimeCase {std::numeric_limits<double>::quiet_NaN(), "--:--", "--:--"},
             // Too large for a 64-bit count of seconds.
             TimeCase {1e300, "--:--", "--:--"},
             TimeCase {9223372036854775808.0, "--:--", "--:--"},
         }) {
        SCOPED_TRACE(entry.seconds);
        EXPECT_EQ(PlayerTimeText::text(entry.seconds, PlayerTimeText::Minutes::padded), QLatin1String(entry.padded));
        EXPECT_EQ(
            PlayerTimeText::text(entry.seconds, PlayerTimeText::Minutes::unpadded), QLatin1String(entry.unpadded));
    }
    // Still below the 64-bit limit: 9.2e18 s are 2555555555555555 full hours, and the 2000 s left
    // over make 33:20.
    EXPECT_EQ(PlayerTimeText::text(9.2e18, PlayerTimeText::Minutes::padded), QStringLiteral("2555555555555555:33:20"));
}

} // namespace
} // namespace larkspire
