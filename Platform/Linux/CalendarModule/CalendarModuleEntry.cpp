/*
 * Exports an unmangled factory function returning a new Evolution-backed store, which the caller
 * must delete.
 */
#include "Platform/Linux/CalendarModuleEntry.h"

#include "Platform/Linux/CalendarModule/EvolutionCalendarEventStore.h"

extern "C" __attribute__((visibility("default"))) larkspire::CalendarEventStore* larkspire_make_calendar_event_store()
{
    return new larkspire::EvolutionCalendarEventStore();
}
