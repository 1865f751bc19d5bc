#pragma once

// A calendar store over a list the test sets, answering the events that
// overlap the span asked for; it counts the queries and lets the test report
// a change.

#include "Platform/CalendarEventStore.h"

namespace larkspire::testing {

class FakeCalendarEventStore final : public CalendarEventStore {
public:
    bool hasFullAccess() override { return isAccessible; }
    QList<CalendarEvent> events(const QDateTime& from, const QDateTime& to) override
    {
        ++queries;
        QList<CalendarEvent> overlapping;
        for (const CalendarEvent& event : stored) {
            if (event.end > from && event.start < to) {
                overlapping.append(event);
            }
        }
        return overlapping;
    }
    void setChangeHandler(std::function<void()> handler) override { changed = std::move(handler); }
    void setWatching(bool watching) override { isWatching = watching; }

    void change()
    {
        if (isWatching && changed) {
            changed();
        }
    }

    bool isAccessible = true;
    bool isWatching = false;
    int queries = 0;
    QList<CalendarEvent> stored;
    std::function<void()> changed;
};

inline CalendarEvent makeEvent(QString identifier, QDateTime start, QDateTime end, QString title = {})
{
    CalendarEvent event;
    event.identifier = std::move(identifier);
    event.title = title.isEmpty() ? event.identifier : std::move(title);
    event.start = std::move(start);
    event.end = std::move(end);
    return event;
}

} // namespace larkspire::testing
