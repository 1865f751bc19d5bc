// The traffic providers' answers at the body limit: a 2 MiB Plausible query
// answer and a 2 MiB Umami series, parsed and decoded from the body as a refresh does
// (target 30 ms each). Reports the median and the 99th percentile.

#include "Features/Integrations/TrafficAnswers.h"

#include "Percentiles.h"

#include <benchmark/benchmark.h>

namespace larkspire {
namespace {

using bench::timeEach;

constexpr int answerBytes = 2097152;

// `row` repeated, comma-separated, inside `head` … `tail`, up to 2 MiB.
QByteArray answerOfRows(const QByteArray& head, const QByteArray& row, const QByteArray& tail)
{
    QByteArray body = head;
    while (body.size() + row.size() + 1 + tail.size() <= answerBytes) {
        if (body.size() > head.size()) {
            body.append(',');
        }
        body.append(row);
    }
    return body + tail;
}

void BM_TrafficPlausibleAnswer(benchmark::State& state)
{
    const QByteArray body
        = answerOfRows("{\"results\":[", "{\"dimensions\":[\"2026-03-15\"],\"metrics\":[123456,789012]}", "]}");
    timeEach(state, [&] { benchmark::DoNotOptimize(PlausibleAnswer::decode(body)); });
}
BENCHMARK(BM_TrafficPlausibleAnswer)->Unit(benchmark::kMillisecond);

void BM_TrafficUmamiSeries(benchmark::State& state)
{
    const QByteArray body
        = answerOfRows("{\"sessions\":[", "{\"x\":\"2026-03-15 00:00:00\",\"y\":123456}", "],\"pageviews\":[]}");
    timeEach(state, [&] { benchmark::DoNotOptimize(UmamiSeries::decode(body)); });
}
BENCHMARK(BM_TrafficUmamiSeries)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace larkspire
