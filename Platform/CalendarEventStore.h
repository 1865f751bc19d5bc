#pragma once

// The person's calendars as the desktop keeps them: whether the program may
// read them, the event occurrences of a span of time (a repeating event gives
// one per occurrence), and a handler run when an event or a calendar changes.
// One thread only: the one that uses it first.
//
// Implementations: OnDemandCalendarEventStore (Linux: Evolution Data Server,
// from a module loaded on first use), run by BackgroundCalendarEventStore off
// the main thread, and InactiveCalendarEventStore (no access, no events).

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

namespace larkspire {

struct CalendarEvent {
    // The event's identifier, shared by every occurrence of a repeating event.
    QString identifier;
    QString title;
    QString location;
    QUrl url;
    QDateTime start;
    QDateTime end;
    // Date-only events: the whole day.
    bool isAllDay = false;

    // What tells one occurrence apart from the others of the same event.
    QString occurrenceKey() const { return identifier + u'@' + QString::number(start.toSecsSinceEpoch()); }
    bool operator==(const CalendarEvent&) const = default;
};

class CalendarEventStore {
public:
    virtual ~CalendarEventStore() = default;

    // Connects to the calendars where it has not yet; false when they cannot be read.
    virtual bool hasFullAccess() = 0;
    // Asks anew whether the calendars can be read; `answer` runs on this
    // thread once the answer is in, at once where it is at hand.
    virtual void askAccess(std::function<void(bool)> answer) { answer(hasFullAccess()); }
    // The occurrences that overlap [from, to), in the order the calendars give them.
    virtual QList<CalendarEvent> events(const QDateTime& from, const QDateTime& to) = 0;
    // Run on the store's thread after the access, the events or the calendars
    // changed (the calendars and events while watching).
    virtual void setChangeHandler(std::function<void()> handler) = 0;
    virtual void setWatching(bool watching) = 0;

protected:
    CalendarEventStore() = default;
    CalendarEventStore(const CalendarEventStore&) = default;
    CalendarEventStore& operator=(const CalendarEventStore&) = default;
};

} // namespace larkspire
