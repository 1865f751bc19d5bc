#pragma once

// The texts of the lock screen's clock: the time always in the 24-hour form
// ("09:05"), the date as the short weekday, day and month of the locale
// ("Mon 14 Dec", "Lun. 14 déc."), its first letter upper-cased by the locale's
// rules. The system's locale is read at each call: this process keeps the
// locale it started with otherwise, and the panel re-renders every 30 s.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class LockScreenClockText final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE static QString timeText(const QDateTime& date);
    // In the system's locale.
    Q_INVOKABLE static QString dateText(const QDateTime& date);
    Q_INVOKABLE static QString dateTextIn(const QDateTime& date, const QString& localeName);
};

} // namespace larkspire
