#pragma once

// A calendar store run on a thread of its own ("com.larkspire.calendarQueue"),
// since the calendar server's calls block until its services have started,
// seconds at a session's first use. The main thread is answered at once from
// what the thread read last: no access and no events until the first answer
// comes; then the change handler runs whenever an answer differs from the one
// before, the access or the occurrences of the last span asked for, which are
// read again at every change the store reports. The store is made, used and destroyed on the
// thread, whose event loop (over a GLib main context of its own) delivers the
// store's signals. Main thread only.

#include "Platform/CalendarEventStore.h"

#include <QObject>
#include <QThread>

#include <memory>

namespace larkspire {

class BackgroundCalendarEventStore final : public QObject, public CalendarEventStore {
public:
    // Called once, on the thread, at the first question.
    using StoreFactory = std::function<std::unique_ptr<CalendarEventStore>()>;

    explicit BackgroundCalendarEventStore(StoreFactory makeStore);
    // Waits for the call the thread is in, then ends the store and the thread.
    ~BackgroundCalendarEventStore() override;

    bool hasFullAccess() override;
    // Answered after every question asked before it.
    void askAccess(std::function<void(bool)> answer) override;
    // The occurrences last read that overlap [from, to); asks for the span anew.
    QList<CalendarEvent> events(const QDateTime& from, const QDateTime& to) override;
    void setChangeHandler(std::function<void()> handler) override;
    void setWatching(bool watching) override;

private:
    struct Worker;

    void enqueue(std::function<void(CalendarEventStore&)> work);
    void readEvents();
    void takeAccess(bool hasAccess);
    void takeEvents(const QList<CalendarEvent>& events);
    void notifyChange();

    QThread thread_;
    QObject* threadContext_;
    std::shared_ptr<Worker> worker_;
    std::function<void()> changeHandler_;
    bool hasAccess_ = false;
    bool isAccessAsked_ = false;
    bool isReading_ = false;
    // The span changed or the store reported a change while a read was under way.
    bool isReadStale_ = false;
    QDateTime from_;
    QDateTime to_;
    QList<CalendarEvent> events_;
};

} // namespace larkspire
