/*
 * Pins down which texts the time parser takes and what they come to. Durations such as 1h 30m give
 * seconds, and date() turns either a duration or a tomorrow phrase into a point in time from a
 * given now and time zone. Most checks are tables of text and expected result, where an empty
 * optional means refused. Now and the zone are passed in, so results do not hang on the machine's
 * clock or local zone.
 */
#include "Features/Reminders/LocalTimeParser.h"
#include "Foundation/UtcZone.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// A zone with summer time, which the clock change test needs. It has to be known to the time zone
// data Qt uses.
const QTimeZone berlin(QByteArrayLiteral("Europe/Berlin"));

QDateTime berlinTime(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), berlin);
}

TEST(LocalTimeParserTest, DurationsAreNumberAndUnitPairsOfEachUnitOnceUpToAYear)
{
    struct DurationCase {
        QString text;
        std::optional<double> seconds;
    };
    // Case and spacing are free, including the no-break space. A repeated unit is refused rather
    // than summed, and a zero part is fine as long as the total is not zero. The longest duration
    // is 365 days: 8760 × 3600 = 31,536,000 s. The last row has more digits than a 64-bit number
    // holds and must be refused, not wrapped.
    const QList<DurationCase> cases {
        {QStringLiteral("25m"), 1500},
        {QStringLiteral("1h 30m"), 5400},
        {QStringLiteral("1h30m"), 5400},
        {QStringLiteral("1H 30M"), 5400},
        {QStringLiteral("25 m"), 1500},
        {QStringLiteral("25\u00A0m"), 1500},
        {QStringLiteral("  90s\n"), 90},
        {QStringLiteral("8760h"), 31'536'000},
        {QStringLiteral("8761h"), std::nullopt},
        {QStringLiteral("1h 1h"), std::nullopt},
        {QStringLiteral("30m 5m"), std::nullopt},
        {QStringLiteral("0m"), std::nullopt},
        {QStringLiteral("0h 5m"), 300},
        {QStringLiteral("1.5h"), std::nullopt},
        {QStringLiteral("10 min"), std::nullopt},
        {QStringLiteral("1 hour"), std::nullopt},
        {QStringLiteral("in 25m"), std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("99999999999999999999999h"), std::nullopt},
    };
    for (const DurationCase& c : cases) {
        EXPECT_EQ(LocalTimeParser::duration(c.text), c.seconds) << c.text.toStdString();
    }
    // Counted after trimming: 100 characters pass, 101 do not.
    EXPECT_EQ(LocalTimeParser::duration(QStringLiteral("1h") + QString(96, u' ') + QStringLiteral("1m")), 3660);
    // 2 + 97 + 2 makes 101. The text differs from the accepted one by a single space, so the
    // length alone decides.
    EXPECT_FALSE(LocalTimeParser::duration(QStringLiteral("1h") + QString(97, u' ') + QStringLiteral("1m")));
}

TEST(LocalTimeParserTest, ADurationIsAddedToTheExactNow)
{
    // The odd 123 ms must survive, and midnight is crossed: 23:59:00.123 plus 1500 s is
    // 00:24:00.123 on the next day.
    const QDateTime now = berlinTime(2024, 6, 1, 23, 59).addMSecs(123);
    EXPECT_EQ(LocalTimeParser::date(QStringLiteral("25m"), now, berlin), now.addSecs(1500));
}

TEST(LocalTimeParserTest, TomorrowIsTheClockTimeOnTheNextCalendarDay)
{
    // One minute before midnight, so tomorrow 12am is just a minute away and still belongs to the
    // next date.
    const QDateTime now = berlinTime(2024, 6, 1, 23, 59);
    struct TomorrowCase {
        QString text;
        std::optional<QTime> time;
    };
    // With am or pm the hour runs from 1 to 12, where 12am is midnight and 12pm noon. Without them
    // it is a 24-hour clock, and 24 itself is refused. Minutes may be left out, but if given they
    // need two digits below 60.
    const QList<TomorrowCase> cases {
        {QStringLiteral("tomorrow 9am"), QTime(9, 0)},
        {QStringLiteral("tomorrow 9 am"), QTime(9, 0)},
        {QStringLiteral("Tomorrow 9AM"), QTime(9, 0)},
        {QStringLiteral("tomorrow 9:05pm"), QTime(21, 5)},
        {QStringLiteral("tomorrow 12am"), QTime(0, 0)},
        {QStringLiteral("tomorrow 12pm"), QTime(12, 0)},
        {QStringLiteral("tomorrow 0am"), std::nullopt},
        {QStringLiteral("tomorrow 13pm"), std::nullopt},
        {QStringLiteral("tomorrow 17:30"), QTime(17, 30)},
        {QStringLiteral("tomorrow 7"), QTime(7, 0)},
        {QStringLiteral("tomorrow 24"), std::nullopt},
        {QStringLiteral("tomorrow 7:60"), std::nullopt},
        {QStringLiteral("tomorrow 7:5"), std::nullopt},
        {QStringLiteral("tomorrow"), std::nullopt},
        {QStringLiteral("tomorrow at 9"), std::nullopt},
        {QStringLiteral("today 9am"), std::nullopt},
        {QStringLiteral("at 17:30"), std::nullopt},
    };
    for (const TomorrowCase& c : cases) {
        const auto due = LocalTimeParser::date(c.text, now, berlin);
        // A refused text has no value to compare, so the row ends here.
        if (!c.time) {
            EXPECT_FALSE(due.has_value()) << c.text.toStdString();
            continue;
        }
        ASSERT_TRUE(due.has_value()) << c.text.toStdString();
        EXPECT_EQ(*due, QDateTime(QDate(2024, 6, 2), *c.time, berlin)) << c.text.toStdString();
    }
}

// The expected times are in UTC because a Berlin clock time is missing or ambiguous within the
// change. QDateTime compares points in time, so the differing zones do not matter.
TEST(LocalTimeParserTest, OnTheDaysTheClocksChangeASkippedTimeIsTheEndOfTheGapAndARepeatedOneItsFirst)
{
    // 2024-03-31: 02:00 CET becomes 03:00 CEST; 2024-10-27: 03:00 CEST becomes 02:00 CET.
    const auto spring = LocalTimeParser::date(QStringLiteral("tomorrow 2:30"), berlinTime(2024, 3, 30, 12, 0), berlin);
    ASSERT_TRUE(spring.has_value());
    // 01:00 UTC is 03:00 CEST, the first minute after the gap. Carrying the half hour over would
    // have given 03:30.
    EXPECT_EQ(*spring, QDateTime(QDate(2024, 3, 31), QTime(1, 0), utcZone()));
    const auto springAfter
        = LocalTimeParser::date(QStringLiteral("tomorrow 3:30"), berlinTime(2024, 3, 30, 12, 0), berlin);
    // A time after the gap is left as it is: 03:30 CEST is 01:30 UTC.
    EXPECT_EQ(springAfter, QDateTime(QDate(2024, 3, 31), QTime(1, 30), utcZone()));
    const auto autumn = LocalTimeParser::date(QStringLiteral("tomorrow 2:30"), berlinTime(2024, 10, 26, 12, 0), berlin);
    ASSERT_TRUE(autumn.has_value());
    // 02:30 comes at 00:30 UTC in CEST and again at 01:30 UTC in CET.
    EXPECT_EQ(*autumn, QDateTime(QDate(2024, 10, 27), QTime(0, 30), utcZone())) << "the first 02:30, still summer time";
    const auto autumnMorning
        = LocalTimeParser::date(QStringLiteral("tomorrow 9am"), berlinTime(2024, 10, 26, 23, 59), berlin);
    // The offset is that of the due day: 09:00 CET is 08:00 UTC. Using the summer offset still in
    // force at now would give 07:00.
    EXPECT_EQ(autumnMorning, QDateTime(QDate(2024, 10, 27), QTime(8, 0), utcZone()));
}

} // namespace
} // namespace larkspire
