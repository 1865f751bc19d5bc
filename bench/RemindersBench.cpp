// The reminders' and system stats' hot paths: one system stats sample from
// the real /proc (stat and meminfo read and parsed, the load computed);
// saving a reminders file of 500 pending and 500 notified reminders through
// the store (encoded, written to a temporary file, synced and renamed over
// the old one); and reading a "when" text, durations and "tomorrow" times.

#include "Features/Reminders/LocalReminderStore.h"
#include "Features/Reminders/LocalTimeParser.h"
#include "Features/SystemStats/ProcSystemStats.h"
#include "Features/SystemStats/SystemStatsViewModel.h"
#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveSystemWakeEvents.h"
#include "Support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

namespace larkspire {
namespace {

void BM_SystemStatsSample(benchmark::State& state)
{
    const ProcSystemStats stats;
    CpuTimeCounters previous = stats.readCpu().value_or(CpuTimeCounters {});
    for (auto _ : state) {
        const auto cpu = stats.readCpu();
        auto memory = stats.readMemory();
        if (cpu) {
            benchmark::DoNotOptimize(SystemStatsViewModel::cpuLoad(previous, *cpu));
            previous = *cpu;
        }
        benchmark::DoNotOptimize(memory);
    }
}
BENCHMARK(BM_SystemStatsSample)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RemindersSaveThousand(benchmark::State& state)
{
    testing::TemporaryFolder folder;
    ManualScheduler clock;
    InactiveSystemWakeEvents wake;
    LocalReminderStore store(folder.file(QStringLiteral("Larkspire/Reminders.json")), clock, wake);
    const QDateTime start = clock.wallNow();
    for (int i = 0; i < 500; ++i) {
        store.add(QStringLiteral("Notified reminder number %1").arg(i), start.addSecs(1 + i), start);
    }
    store.checkDue(start.addSecs(600));
    for (int i = 0; i < 500; ++i) {
        store.add(QStringLiteral("Pending reminder number %1").arg(i), start.addSecs(1000 + i), start.addSecs(600));
    }
    const QUuid unknown = QUuid::createUuid();
    for (auto _ : state) {
        // Rewrites the whole file.
        benchmark::DoNotOptimize(store.remove(unknown));
    }
    state.counters["reminders"] = static_cast<double>(store.reminders().size());
}
BENCHMARK(BM_RemindersSaveThousand)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LocalTimeParserDate(benchmark::State& state)
{
    const QStringList texts {QStringLiteral("25m"), QStringLiteral("1h 20m"), QStringLiteral("tomorrow 9am"),
        QStringLiteral("tomorrow 17:30"), QStringLiteral("10 min")};
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QTimeZone zone = QTimeZone::systemTimeZone();
    qsizetype index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LocalTimeParser::date(texts[index], now, zone));
        index = (index + 1) % texts.size();
    }
}
BENCHMARK(BM_LocalTimeParserDate)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
} // namespace larkspire
