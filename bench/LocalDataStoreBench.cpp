// Clipboard history on a real database file: one capture of a 4 KB text into a
// full 500-row history (with its trim), and the listing of the newest 500 rows,
// on its own and after each new capture.

#include "Core/Data/ClipboardNormalization.h"
#include "Core/Data/LocalDataStore.h"
#include "Foundation/UtcZone.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace larkspire;

constexpr int historyRows = 500;

ClipboardItem capture(int number)
{
    QString text = QStringLiteral("capture %1 ").arg(number);
    text += QString(4096 - text.size(), QLatin1Char('x'));
    ClipboardPayload payload = ClipboardText {text, false};
    return {payload, ClipboardNormalization::sha256Hex(ClipboardNormalization::normalizedRepresentation(payload)),
        ClipboardSourceApplication {QStringLiteral("org.kde.kate"), QStringLiteral("Kate")},
        QDateTime::fromSecsSinceEpoch(1700000000 + number, utcZone())};
}

struct FullHistory {
    FullHistory() : store(folder.filePath(QStringLiteral("ClipboardHistory.sqlite")), historyRows)
    {
        for (int number = 0; number < historyRows; ++number) {
            store.record(capture(number), std::nullopt);
        }
    }
    QTemporaryDir folder;
    LocalDataStore store;
};

void captureIntoFullHistory(benchmark::State& state)
{
    FullHistory history;
    int number = historyRows;
    for (auto _ : state) {
        history.store.record(capture(number++), std::nullopt);
    }
}
BENCHMARK(captureIntoFullHistory)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void listNewestFiveHundred(benchmark::State& state)
{
    FullHistory history;
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.store.records(historyRows));
    }
}
BENCHMARK(listNewestFiveHundred)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The panel's case: a new capture (not timed), then the listing again.
void listNewestFiveHundredAfterACapture(benchmark::State& state)
{
    FullHistory history;
    int number = historyRows;
    for (auto _ : state) {
        state.PauseTiming();
        history.store.record(capture(number++), std::nullopt);
        state.ResumeTiming();
        benchmark::DoNotOptimize(history.store.records(historyRows));
    }
}
BENCHMARK(listNewestFiveHundredAfterACapture)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

} // namespace
