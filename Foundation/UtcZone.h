#pragma once

// What QDateTime takes for UTC, from a date and a time or from seconds since
// the epoch: QDateTime(date, time, utcZone()). Qt 6.5 gave QTimeZone a UTC of
// its own, which QDateTime keeps as cheaply as Qt::UTC, and Qt 6.8 deprecates
// passing a Qt::TimeSpec; Qt 6.4's QTimeZone would make a zone-backed date,
// slower and written with "+00:00" for "Z", so there it stays Qt::UTC.

#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#include <QTimeZone>
#endif

namespace larkspire {

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
inline QTimeZone utcZone()
{
    return QTimeZone::UTC;
}
#else
constexpr Qt::TimeSpec utcZone()
{
    return Qt::UTC;
}
#endif

} // namespace larkspire
