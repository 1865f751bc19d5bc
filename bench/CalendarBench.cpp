// The calendar model's update of a full week: 500 occurrences filtered,
// sorted and published, with the next event's upcoming test and time text read
// as the handler and the compact view read them. Target: at most 2 ms.

#include "Features/Calendar/CalendarApplication.h"
#include "Features/Calendar/CalendarViewModel.h"
#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveApplicationActivator.h"
#include "Platform/InactiveCalendarEventStore.h"
#include "Platform/InactiveDefaultApplications.h"
#include "Platform/InactiveDesktopWorkspace.h"
#include "Platform/InactiveSleepCountingTimer.h"

#include "Support/InMemoryUserDefaults.h"

#include <benchmark/benchmark.h>

namespace {

using namespace larkspire;

void BM_CalendarUpdateOf500Events(benchmark::State& state)
{
    ManualScheduler clock;
    testing::InMemoryUserDefaults defaults;
    defaults.setValue(QStringLiteral("settings.calendar.ongoingEventHideMinutes"), qint64(10));
    InactiveCalendarEventStore store;
    InactiveDefaultApplications noDefaults;
    InactiveApplicationActivator activator;
    InactiveDesktopWorkspace workspace;
    InactiveSleepCountingTimer refreshTimer;
    CalendarApplication application(noDefaults, activator);
    CalendarViewModel model(
        CalendarViewModel::Dependencies {store, defaults, clock, refreshTimer, application, workspace, {}});
    const QDateTime now = clock.wallNow();
    QList<CalendarEvent> events;
    for (int i = 0; i < 500; ++i) {
        CalendarEvent event;
        event.identifier = QStringLiteral("event-%1").arg(i % 50);
        event.title = QStringLiteral("Event %1").arg(i);
        event.location = QStringLiteral("Room %1").arg(i % 7);
        // Shuffled starts over the week, a few ended and a few all-day.
        event.start = now.addSecs(((i * 7919) % 1000 - 20) * 600);
        event.end = event.start.addSecs(1800);
        event.isAllDay = i % 25 == 0;
        events.append(std::move(event));
    }
    model.dismissEvent(events.at(3));
    for (auto _ : state) {
        model.updateEvents(events, now);
        benchmark::DoNotOptimize(model.hasUpcomingEvent());
        benchmark::DoNotOptimize(model.formattedNextEventTime());
    }
    state.counters["events"] = static_cast<double>(model.events.value().size());
}
BENCHMARK(BM_CalendarUpdateOf500Events)->Unit(benchmark::kMicrosecond);

} // namespace
