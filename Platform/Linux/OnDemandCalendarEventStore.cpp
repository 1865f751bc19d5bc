/*
 * Passes calendar questions to a store made from the calendar module, which loaded() loads on the
 * calling thread at the first call that needs it. Setting a change handler does not load anything.
 * The handler is kept and given to the store when that is made.
 */
#include "Platform/Linux/OnDemandCalendarEventStore.h"

#include "Platform/Linux/CalendarModuleEntry.h"

namespace larkspire {

QString OnDemandCalendarEventStore::moduleBesideProgram()
{
    return OnDemandModule::besideProgram(QStringLiteral("larkspire-calendar.so"));
}

OnDemandCalendarEventStore::OnDemandCalendarEventStore(QString modulePath) : module_(std::move(modulePath))
{
}

OnDemandCalendarEventStore::~OnDemandCalendarEventStore() = default;

CalendarEventStore* OnDemandCalendarEventStore::loaded()
{
    if (!isResolved_) {
        // Marks the attempt rather than its success, so a missing module is not looked for again
        // and each question gets its empty answer.
        isResolved_ = true;
        auto* make = reinterpret_cast<decltype(&larkspire_make_calendar_event_store)>(
            module_.entry("larkspire_make_calendar_event_store"));
        if (make != nullptr) {
            store_.reset(make());
            // Hands over a handler that was set before the store existed, which would otherwise
            // never be called.
            store_->setChangeHandler(changeHandler_);
        }
    }
    return store_.get();
}

bool OnDemandCalendarEventStore::hasFullAccess()
{
    CalendarEventStore* store = loaded();
    return store != nullptr && store->hasFullAccess();
}

QList<CalendarEvent> OnDemandCalendarEventStore::events(const QDateTime& from, const QDateTime& to)
{
    CalendarEventStore* store = loaded();
    return store != nullptr ? store->events(from, to) : QList<CalendarEvent>();
}

void OnDemandCalendarEventStore::setChangeHandler(std::function<void()> handler)
{
    changeHandler_ = std::move(handler);
    if (store_) {
        store_->setChangeHandler(changeHandler_);
    }
}

void OnDemandCalendarEventStore::setWatching(bool watching)
{
    // Loads the module even when watching is being turned off.
    if (CalendarEventStore* store = loaded()) {
        store->setWatching(watching);
    }
}

} // namespace larkspire
