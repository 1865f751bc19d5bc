/*
 * Writes a date as a caption by comparing its calendar day with that of `now`, both taken in one
 * time zone. The overloads called from QML supply the system's zone and the default locale and
 * pass on to the static ones, whose results follow from their arguments. A date on another day
 * goes through ICU, which builds a pattern for the locale from a skeleton, then formats with it;
 * Qt's short format stands in when ICU reports a failure.
 */
#include "Shared/UIKit/PanelCapture.h"

#include <unicode/udat.h>
#include <unicode/udatpg.h>

#include <array>
#include <memory>

namespace larkspire {

namespace {

// Both times move to `zone` before their dates are taken: 23:30 UTC on 4 March is already 5 March
// in Berlin.
bool isSameDay(const QDateTime& a, const QDateTime& b, const QTimeZone& zone)
{
    return a.toTimeZone(zone).date() == b.toTimeZone(zone).date();
}

// The date in the locale's own order and punctuation for the fields of
// `skeleton` (ICU's pattern generator: "MMMd" is the abbreviated month and
// the day, "j" the hour in the locale's clock with its day-period marker).
QString formatFields(const QDateTime& date, const QTimeZone& zone, const QLocale& locale, const char16_t* skeleton)
{
    const QByteArray localeName = locale.name().toLatin1();
    // One status runs through all the ICU calls: after a failure, which includes a pattern too
    // long for its buffer, the later steps are skipped, so the single check at the end covers
    // them.
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UDateTimePatternGenerator, decltype(&udatpg_close)> generator(
        udatpg_open(localeName.constData(), &status), &udatpg_close);
    std::array<UChar, 64> pattern {};
    const int32_t patternLength = U_SUCCESS(status)
        ? udatpg_getBestPattern(generator.get(), skeleton, -1, pattern.data(), pattern.size(), &status)
        : 0;
    const QString zoneID = QString::fromLatin1(zone.id());
    const std::unique_ptr<UDateFormat, decltype(&udat_close)> format(U_SUCCESS(status)
            ? udat_open(UDAT_PATTERN, UDAT_PATTERN, localeName.constData(),
                  reinterpret_cast<const UChar*>(zoneID.utf16()), static_cast<int32_t>(zoneID.size()), pattern.data(),
                  patternLength, &status)
            : nullptr,
        &udat_close);
    std::array<UChar, 128> text {};
    const int32_t textLength = U_SUCCESS(status)
        ? udat_format(
              format.get(), static_cast<UDate>(date.toMSecsSinceEpoch()), text.data(), text.size(), nullptr, &status)
        : 0;
    if (U_FAILURE(status) || textLength > static_cast<int32_t>(text.size())) {
        // ICU cannot write this locale: Qt's short date and time.
        const QDateTime local = date.toTimeZone(zone);
        return locale.toString(local, QLocale::ShortFormat);
    }
    // The length is passed because ICU leaves out the terminating zero when the text fills the
    // buffer exactly.
    return QString(reinterpret_cast<const QChar*>(text.data()), textLength);
}

} // namespace

QString PanelCapture::dayLabel(const QDateTime& date, const QDateTime& now) const
{
    return dayLabel(date, now, QTimeZone::systemTimeZone(), QLocale());
}

QString PanelCapture::updatedLabel(const QDateTime& date, const QDateTime& now) const
{
    return updatedLabel(date, now, QTimeZone::systemTimeZone(), QLocale());
}

QString PanelCapture::dayLabel(
    const QDateTime& date, const QDateTime& now, const QTimeZone& zone, const QLocale& locale)
{
    if (isSameDay(date, now, zone)) {
        return QStringLiteral("Today");
    }
    return formatFields(date, zone, locale, u"MMMd");
}

QString PanelCapture::updatedLabel(
    const QDateTime& date, const QDateTime& now, const QTimeZone& zone, const QLocale& locale)
{
    const QDateTime local = date.toTimeZone(zone);
    if (isSameDay(date, now, zone)) {
        return QStringLiteral("Updated ") + locale.toString(local.time(), QLocale::ShortFormat);
    }
    // "jmm" adds the hour and minutes to the day, since the time alone would not tell which day is
    // meant.
    return QStringLiteral("Saved ") + formatFields(date, zone, locale, u"MMMdjmm");
}

} // namespace larkspire
