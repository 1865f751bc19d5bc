// A reminder's "when": a duration is positive and at most a year, and a date
// read from it lies after now and no more than a year and a day ahead.

#include "Features/Reminders/LocalTimeParser.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"

#include <QTimeZone>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using larkspire::LocalTimeParser;
    const QString text = larkspire::fuzzText(data, size);
    if (const std::optional<double> seconds = LocalTimeParser::duration(text)) {
        LARKSPIRE_FUZZ_CHECK(*seconds > 0 && *seconds <= LocalTimeParser::maximumSeconds);
    }
    static const QTimeZone zone("America/New_York");
    // Midnight before a change to summer time, where tomorrow has a gap.
    static const QDateTime now(QDate(2026, 3, 7), QTime(23, 30), zone);
    if (const std::optional<QDateTime> date = LocalTimeParser::date(text, now, zone)) {
        LARKSPIRE_FUZZ_CHECK(date->isValid());
        LARKSPIRE_FUZZ_CHECK(*date > now);
        LARKSPIRE_FUZZ_CHECK(now.secsTo(*date) <= qint64(LocalTimeParser::maximumSeconds) + 2 * 86'400);
    }
    return 0;
}
