#pragma once

// A system without calendars the program can read.

#include "Platform/CalendarEventStore.h"

namespace larkspire {

class InactiveCalendarEventStore final : public CalendarEventStore {
public:
    bool hasFullAccess() override { return false; }
    QList<CalendarEvent> events(const QDateTime&, const QDateTime&) override { return {}; }
    void setChangeHandler(std::function<void()>) override { }
    void setWatching(bool) override { }
};

} // namespace larkspire
