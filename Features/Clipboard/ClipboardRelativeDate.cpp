/*
 * Words the distance between two times through ICU. text() picks the largest unit that fits into
 * the elapsed seconds, counts it in whole units and lets ICU phrase the signed count.
 */
#include "ClipboardRelativeDate.h"

#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

#include <array>
#include <cmath>

namespace larkspire {

namespace {

struct Unit {
    double seconds;
    URelativeDateTimeUnit unit;
};

// Must stay in descending order, since the first unit that fits is taken. A year is 365.25 days
// and a month a twelfth of that, so 30 days still read as 4 weeks.
constexpr std::array<Unit, 7> units {{
    {31557600, UDAT_REL_UNIT_YEAR},
    {2629800, UDAT_REL_UNIT_MONTH},
    {604800, UDAT_REL_UNIT_WEEK},
    {86400, UDAT_REL_UNIT_DAY},
    {3600, UDAT_REL_UNIT_HOUR},
    {60, UDAT_REL_UNIT_MINUTE},
    {1, UDAT_REL_UNIT_SECOND},
}};

} // namespace

QString ClipboardRelativeDate::text(const QDateTime& date, const QDateTime& now, const QLocale& locale)
{
    const double elapsed = double(date.msecsTo(now)) / 1000.0;
    Unit chosen = units.back();
    for (const Unit& unit : units) {
        if (std::abs(elapsed) >= unit.seconds) {
            chosen = unit;
            break;
        }
    }
    // ICU takes the past as negative. 129600 seconds pick the day, 1.5 is cut to 1, and -1 reads
    // "yesterday" in English.
    const double count = -std::trunc(elapsed / chosen.seconds);
    UErrorCode status = U_ZERO_ERROR;
    // The C locale is ICU's root, which has no plural rules ("1 minutes ago"); its texts are English.
    const QString name = locale.language() == QLocale::C ? QStringLiteral("en") : locale.name();
    const icu::Locale icuLocale(name.toLatin1().constData());
    const icu::RelativeDateTimeFormatter formatter(
        icuLocale, nullptr, UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE, status);
    icu::UnicodeString result;
    // Under a second the count can be negative zero, which is replaced by plain zero.
    formatter.format(count == 0 ? 0.0 : count, chosen.unit, result, status);
    // ICU calls do nothing once status holds a failure, so one check covers both the formatter and
    // the formatting.
    if (U_FAILURE(status)) {
        return locale.toString(date, QLocale::ShortFormat);
    }
    return QString(reinterpret_cast<const QChar*>(result.getBuffer()), result.length());
}

} // namespace larkspire
