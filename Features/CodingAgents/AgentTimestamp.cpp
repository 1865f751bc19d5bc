/*
 * Reads a date-time text at fixed character positions and turns it into seconds since 1970. The
 * parser takes the digit fields first, checks their ranges, then reads an optional fraction and a
 * mandatory zone, and counts days only once the whole text has matched. A mismatch at any step
 * gives none rather than a partly read time.
 */
#include "AgentTimestamp.h"

#include <cmath>

namespace larkspire {

namespace {

// Checks the bounds itself, so a caller may pass a position past the end. After false, value may
// hold a partial number.
bool agentStampDigits(QStringView text, qsizetype at, int count, int& value)
{
    if (at + count > text.size()) {
        return false;
    }
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[at + i].unicode();
        if (c < u'0' || c > u'9') {
            return false;
        }
        value = value * 10 + (c - u'0');
    }
    return true;
}

bool agentStampIsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be within 1 to 12, since it indexes the table.
int agentStampDaysInMonth(int year, int month)
{
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && agentStampIsLeapYear(year) ? 29 : lengths[month - 1];
}

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
qint64 agentStampDaysFromCivil(qint64 year, qint64 month, qint64 day)
{
    // Years are counted from March, which puts the leap day last. 1970-01-01 becomes month 10 of
    // 1969: era 4, year 369, day 306, so 584388 + 135080 - 719468 = 0.
    year -= month <= 2 ? 1 : 0;
    // Division truncates towards zero; the shift by 399 makes it round down, so year -1 falls in
    // era -1.
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

} // namespace

std::optional<double> AgentTimestamp::parse(QStringView text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length test must come before the separators are indexed.
    if (!agentStampDigits(text, 0, 4, year) || text.size() < 19 || text[4] != u'-'
        || !agentStampDigits(text, 5, 2, month) || text[7] != u'-' || !agentStampDigits(text, 8, 2, day)
        || text[10] != u'T' || !agentStampDigits(text, 11, 2, hour) || text[13] != u':'
        || !agentStampDigits(text, 14, 2, minute) || text[16] != u':' || !agentStampDigits(text, 17, 2, second)) {
        return std::nullopt;
    }
    if (month < 1 || month > 12 || day < 1 || day > agentStampDaysInMonth(year, month) || hour > 23 || minute > 59
        || second > 59) {
        return std::nullopt;
    }
    qsizetype at = 19;
    double fraction = 0;
    if (at < text.size() && text[at] == u'.') {
        ++at;
        double scale = 0.1;
        const qsizetype digitsStart = at;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
            fraction += (text[at].unicode() - u'0') * scale;
            scale /= 10;
            ++at;
        }
        if (at == digitsStart) {
            return std::nullopt;
        }
    }
    if (at >= text.size()) {
        return std::nullopt;
    }
    int offsetSeconds = 0;
    if (text[at] == u'Z') {
        ++at;
    } else if (text[at] == u'+' || text[at] == u'-') {
        int offsetHours = 0, offsetMinutes = 0;
        if (!agentStampDigits(text, at + 1, 2, offsetHours) || at + 3 >= text.size() || text[at + 3] != u':'
            || !agentStampDigits(text, at + 4, 2, offsetMinutes) || offsetHours > 23 || offsetMinutes > 59) {
            return std::nullopt;
        }
        // The sign is read before the position moves on. "+02:00" gives 7200, subtracted below, so
        // 10:00 there is 08:00 UTC.
        offsetSeconds = (offsetHours * 3600 + offsetMinutes * 60) * (text[at] == u'-' ? -1 : 1);
        at += 6;
    } else {
        return std::nullopt;
    }
    // Text left over after the zone refuses the stamp.
    if (at != text.size()) {
        return std::nullopt;
    }
    const qint64 days = agentStampDaysFromCivil(year, month, day);
    const double seconds = static_cast<double>(days * 86400 + hour * 3600 + minute * 60 + second - offsetSeconds);
    return seconds + fraction;
}

} // namespace larkspire
