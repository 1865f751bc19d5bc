#pragma once

// The calendars of Evolution Data Server from the calendar module, loaded on
// the first question rather than at start-up. Without the module there is no
// access and there are no events. One thread only.

#include "Platform/CalendarEventStore.h"
#include "Platform/Linux/OnDemandModule.h"

#include <memory>

namespace larkspire {

class OnDemandCalendarEventStore final : public CalendarEventStore {
public:
    // "larkspire-calendar.so" beside the program.
    static QString moduleBesideProgram();

    explicit OnDemandCalendarEventStore(QString modulePath = moduleBesideProgram());
    ~OnDemandCalendarEventStore() override;

    bool hasFullAccess() override;
    QList<CalendarEvent> events(const QDateTime& from, const QDateTime& to) override;
    void setChangeHandler(std::function<void()> handler) override;
    void setWatching(bool watching) override;

private:
    CalendarEventStore* loaded();

    OnDemandModule module_;
    bool isResolved_ = false;
    std::unique_ptr<CalendarEventStore> store_;
    std::function<void()> changeHandler_;
};

} // namespace larkspire
