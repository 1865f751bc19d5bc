#pragma once

// A time of day as the locale writes it in short, to the minute: some
// locales' short form (the C locale's among them) carries the seconds too.

#include <QLocale>
#include <QString>
#include <QTime>

namespace larkspire {

class ClockTimeText {
public:
    static QString hourAndMinute(const QTime& time, const QLocale& locale);
};

} // namespace larkspire
