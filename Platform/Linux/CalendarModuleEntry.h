#pragma once

// The one entry of the calendar module, "larkspire-calendar.so" (built from
// CalendarModule/), which OnDemandCalendarEventStore loads on its first use:
// a new store over Evolution Data Server, owned by the caller.

namespace larkspire {
class CalendarEventStore;
} // namespace larkspire

extern "C" larkspire::CalendarEventStore* larkspire_make_calendar_event_store();
