#pragma once

// One reminder: a short title with the moment it falls due, pending until it
// has fallen due and been handed out. The reminders file holds a JSON array
// of such objects: "id" (canonical UUID, written upper-case), "title",
// "dueAt" (seconds since 2001-01-01 00:00:00 UTC) and "notified".

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace larkspire {

struct LocalReminder {
    QUuid id;
    QString title;
    QDateTime dueAt;
    bool notified = false;

    bool operator==(const LocalReminder&) const = default;
    bool isPending() const { return !notified; }
    QString idString() const { return id.toString(QUuid::WithoutBraces).toUpper(); }
};

struct LocalReminderCoding {
    static QByteArray encode(const QList<LocalReminder>& reminders);
    // The file's reminders in its order; none when anything of it does not
    // read: not an array, a member missing or of another type, an id that is
    // no UUID, a due time that is no representable instant.
    static std::optional<QList<LocalReminder>> decode(const QByteArray& contents);

    // Seconds since 2001-01-01 00:00:00 UTC, and back; none outside what a
    // date can hold.
    static double referenceSeconds(const QDateTime& instant);
    static std::optional<QDateTime> fromReferenceSeconds(double seconds);
};

} // namespace larkspire
