#pragma once

// Captions of the revenue and traffic panels: which day a figure belongs to,
// and when it was last updated (today) or saved (another day). Days follow
// the given time zone's calendar, not a 24-hour window; dates are written in
// the locale's order ("Mar 4" in English, "4. März" in German).
//
//   PanelCapture.dayLabel(date, new Date())      // "Today" or "Mar 4"
//   PanelCapture.updatedLabel(date, new Date())  // "Updated 9:41 AM" or "Saved Mar 4, 9:41 AM"
//
// Registered as the singleton "PanelCapture" of "Larkspire.UIKit".

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QTimeZone>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class PanelCapture : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE QString dayLabel(const QDateTime& date, const QDateTime& now) const;
    Q_INVOKABLE QString updatedLabel(const QDateTime& date, const QDateTime& now) const;

    static QString dayLabel(const QDateTime& date, const QDateTime& now, const QTimeZone& zone, const QLocale& locale);
    static QString updatedLabel(
        const QDateTime& date, const QDateTime& now, const QTimeZone& zone, const QLocale& locale);
};

} // namespace larkspire
