#pragma once

// When a history entry was copied, as words in the locale's language: "now",
// "5 minutes ago", "yesterday", "3 weeks ago" (the largest whole unit, named
// where the language has a name for it).

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace larkspire {

class ClipboardRelativeDate {
public:
    static QString text(const QDateTime& date, const QDateTime& now, const QLocale& locale);
};

} // namespace larkspire
