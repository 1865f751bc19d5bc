/*
 * Formats a time with the locale's short pattern, minus its seconds.
 */
#include "Shared/Localisation/ClockTimeText.h"

#include <QRegularExpression>

namespace larkspire {

QString ClockTimeText::hourAndMinute(const QTime& time, const QLocale& locale)
{
    // The separator goes too: HH:mm:ss becomes HH:mm.
    static const QRegularExpression seconds(QStringLiteral("[:.]?s+"));
    return locale.toString(time, locale.timeFormat(QLocale::ShortFormat).remove(seconds).trimmed());
}

} // namespace larkspire
