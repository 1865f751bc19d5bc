/*
 * Pins down the wording of PanelCapture's day and update labels. Each check passes the moment, the
 * current time, the time zone and the locale explicitly, so the results do not hang on the
 * machine's clock or settings. The moments lie on 3 to 5 March 2026 in Berlin time.
 */
#include "Shared/UIKit/PanelCapture.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

const QTimeZone kBerlin("Europe/Berlin");
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

QDateTime berlin(int day, int hour, int minute)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute), kBerlin);
}

TEST(PanelCaptureTest, DayLabelFollowsTheCalendarNotADayLength)
{
    EXPECT_EQ(PanelCapture::dayLabel(berlin(4, 0, 10), berlin(4, 23, 50), kBerlin, kEnglish), "Today");
    // Only ten minutes apart, but midnight lies between them, so the label is a date; the pair
    // above is 23 hours 40 minutes apart and still one day.
    EXPECT_EQ(PanelCapture::dayLabel(berlin(3, 23, 55), berlin(4, 0, 5), kBerlin, kEnglish), "Mar 3");
    EXPECT_EQ(PanelCapture::dayLabel(berlin(3, 23, 55), berlin(4, 0, 5), kBerlin, kGerman), "3. März");
}

TEST(PanelCaptureTest, UpdatedTodaySavedOnAnyOtherDay)
{
    EXPECT_EQ(PanelCapture::updatedLabel(berlin(4, 9, 41), berlin(4, 12, 0), kBerlin, kEnglish),
        "Updated " + kEnglish.toString(QTime(9, 41), QLocale::ShortFormat));
    // English puts a narrow no-break space, U+202F, before PM; a plain space would not compare
    // equal.
    EXPECT_EQ(PanelCapture::updatedLabel(berlin(3, 21, 5), berlin(4, 12, 0), kBerlin, kEnglish),
        QStringLiteral("Saved Mar 3, 9:05\u202FPM"));
    // A moment one day after now counts as another day too.
    EXPECT_EQ(PanelCapture::updatedLabel(berlin(5, 21, 5), berlin(4, 12, 0), kBerlin, kGerman), "Saved 5. März, 21:05");
}

TEST(PanelCaptureTest, DatesFollowTheLocalesOrderOfDayAndMonth)
{
    const QDateTime date = berlin(3, 21, 5);
    const QDateTime now = berlin(4, 12, 0);
    EXPECT_EQ(PanelCapture::dayLabel(date, now, kBerlin, QLocale(QLocale::English, QLocale::UnitedKingdom)), "3 Mar");
    EXPECT_EQ(PanelCapture::dayLabel(date, now, kBerlin, QLocale(QLocale::Japanese, QLocale::Japan)), "3月3日");
    EXPECT_EQ(PanelCapture::updatedLabel(date, now, kBerlin, QLocale(QLocale::English, QLocale::UnitedKingdom)),
        "Saved 3 Mar, 21:05");
    // Times are written in the given time zone.
    EXPECT_EQ(PanelCapture::updatedLabel(date, now, QTimeZone("UTC"), kGerman), "Saved 3. März, 20:05");
}

} // namespace
} // namespace larkspire
