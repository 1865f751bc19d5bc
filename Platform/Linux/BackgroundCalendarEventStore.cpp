/*
 * Passes each job to a worker thread and brings its answer back as a queued call on this object,
 * so the cached access, span and events are touched on the main thread only. Questions are
 * answered from that cache and may queue the job that refreshes it; the take methods store what
 * comes back and notify only on a difference. Two flags keep a single read under way, however
 * often the span or the store changes meanwhile.
 */
#include "Platform/Linux/BackgroundCalendarEventStore.h"

namespace larkspire {

// The thread's side: the store, made at the first job.
struct BackgroundCalendarEventStore::Worker {
    StoreFactory makeStore;
    std::function<void()> reportChange;
    std::unique_ptr<CalendarEventStore> store;

    // Must run on the worker thread, which makes that the store's thread. The change handler is in
    // place before the first job uses the store.
    CalendarEventStore& ensureStore()
    {
        if (!store) {
            store = makeStore();
            store->setChangeHandler(reportChange);
        }
        return *store;
    }
};

BackgroundCalendarEventStore::BackgroundCalendarEventStore(StoreFactory makeStore)
    : threadContext_(new QObject()), worker_(std::make_shared<Worker>())
{
    worker_->makeStore = std::move(makeStore);
    // Reported on the thread; read again on the main thread's turn, unless this store has gone by then.
    worker_->reportChange = [this] { QMetaObject::invokeMethod(this, [this] { readEvents(); }, Qt::QueuedConnection); };
    thread_.setObjectName(QStringLiteral("com.larkspire.calendarQueue"));
    threadContext_->moveToThread(&thread_);
}

BackgroundCalendarEventStore::~BackgroundCalendarEventStore()
{
    // A thread that never started has made no store, so nothing needs ending there.
    if (!thread_.isRunning()) {
        delete threadContext_;
        return;
    }
    // Queued behind the jobs already posted, which therefore still run first. They captured this
    // object, so the wait below must finish before its members go.
    QMetaObject::invokeMethod(
        threadContext_,
        [worker = worker_] {
            worker->store.reset();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    thread_.wait();
    delete threadContext_;
}

void BackgroundCalendarEventStore::enqueue(std::function<void(CalendarEventStore&)> work)
{
    // The thread starts at the first question, not with the program.
    if (!thread_.isRunning()) {
        thread_.start();
    }
    QMetaObject::invokeMethod(
        threadContext_, [worker = worker_, work = std::move(work)] { work(worker->ensureStore()); },
        Qt::QueuedConnection);
}

bool BackgroundCalendarEventStore::hasFullAccess()
{
    // Asked again with access too, so that access taken back is noticed.
    if (!isAccessAsked_) {
        // One question at a time: further calls before the answer queue nothing, and takeAccess
        // clears the flag.
        isAccessAsked_ = true;
        enqueue([this](CalendarEventStore& store) {
            const bool hasAccess = store.hasFullAccess();
            QMetaObject::invokeMethod(this, [this, hasAccess] { takeAccess(hasAccess); }, Qt::QueuedConnection);
        });
    }
    return hasAccess_;
}

void BackgroundCalendarEventStore::askAccess(std::function<void(bool)> answer)
{
    enqueue([this, answer = std::move(answer)](CalendarEventStore& store) {
        const bool hasAccess = store.hasFullAccess();
        QMetaObject::invokeMethod(
            this,
            [this, hasAccess, answer] {
                takeAccess(hasAccess);
                answer(hasAccess);
            },
            Qt::QueuedConnection);
    });
}

void BackgroundCalendarEventStore::takeAccess(bool hasAccess)
{
    isAccessAsked_ = false;
    if (hasAccess != hasAccess_) {
        hasAccess_ = hasAccess;
        // The new value is stored first because readEvents returns at once without access.
        if (hasAccess_) {
            readEvents();
        } else {
            events_.clear();
        }
        notifyChange();
    }
}

QList<CalendarEvent> BackgroundCalendarEventStore::events(const QDateTime& from, const QDateTime& to)
{
    if (from != from_ || to != to_) {
        from_ = from;
        to_ = to;
        readEvents();
    }
    QList<CalendarEvent> overlapping;
    for (const CalendarEvent& event : std::as_const(events_)) {
        // Touching ends do not overlap: an event from 10:00 to 11:00 is left out of a span
        // starting at 11:00.
        if (event.end > from && event.start < to) {
            overlapping.append(event);
        }
    }
    return overlapping;
}

void BackgroundCalendarEventStore::readEvents()
{
    if (!hasAccess_ || !from_.isValid()) {
        return;
    }
    // Any number of requests during a read lead to one more read, started by takeEvents with the
    // span current by then.
    if (isReading_) {
        isReadStale_ = true;
        return;
    }
    isReading_ = true;
    enqueue([this, from = from_, to = to_](CalendarEventStore& store) {
        QList<CalendarEvent> events = store.events(from, to);
        QMetaObject::invokeMethod(
            this, [this, events = std::move(events)] { takeEvents(events); }, Qt::QueuedConnection);
    });
}

void BackgroundCalendarEventStore::takeEvents(const QList<CalendarEvent>& events)
{
    // Cleared before the repeat read, which would otherwise only mark itself stale and never
    // start.
    isReading_ = false;
    if (isReadStale_) {
        isReadStale_ = false;
        readEvents();
    }
    if (events != events_) {
        events_ = events;
        notifyChange();
    }
}

void BackgroundCalendarEventStore::notifyChange()
{
    if (changeHandler_) {
        changeHandler_();
    }
}

void BackgroundCalendarEventStore::setChangeHandler(std::function<void()> handler)
{
    changeHandler_ = std::move(handler);
}

void BackgroundCalendarEventStore::setWatching(bool watching)
{
    enqueue([watching](CalendarEventStore& store) { store.setWatching(watching); });
}

} // namespace larkspire
