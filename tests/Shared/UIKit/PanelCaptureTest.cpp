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
    EXPECT_EQ(PanelCapture::dayLabel(berlin(3, 23, 55), berlin(4, 0, 5), kBerlin, kEnglish), "Mar 3");
    EXPECT_EQ(PanelCapture::dayLabel(berlin(3, 23, 55), berlin(4, 0, 5), kBerlin, kGerman), "März 3");
}

TEST(PanelCaptureTest, UpdatedTodaySavedOnAnyOtherDay)
{
    EXPECT_EQ(PanelCapture::updatedLabel(berlin(4, 9, 41), berlin(4, 12, 0), kBerlin, kEnglish),
        "Updated " + kEnglish.toString(QTime(9, 41), QLocale::ShortFormat));
    EXPECT_EQ(
        PanelCapture::updatedLabel(berlin(3, 21, 5), berlin(4, 12, 0), kBerlin, kEnglish), "Saved Mar 3, 9:05 PM");
    EXPECT_EQ(PanelCapture::updatedLabel(berlin(5, 21, 5), berlin(4, 12, 0), kBerlin, kGerman), "Saved März 5, 21:05");
}

} // namespace
} // namespace larkspire
