#pragma once

// Reports the median, 95th and 99th percentile of per-operation samples in
// microseconds as the benchmark's counters "median_us", "p95_us" and "p99_us", and
// times each iteration by the wall clock to get them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace larkspire::bench {

inline void reportPercentiles(benchmark::State& state, std::vector<double>& microseconds)
{
    if (microseconds.empty()) {
        return;
    }
    std::sort(microseconds.begin(), microseconds.end());
    state.counters["median_us"] = microseconds[microseconds.size() / 2];
    state.counters["p95_us"] = microseconds[std::min(microseconds.size() - 1, microseconds.size() * 95 / 100)];
    state.counters["p99_us"] = microseconds[std::min(microseconds.size() - 1, microseconds.size() * 99 / 100)];
}

// Runs `work` once per iteration and reports its wall-clock percentiles.
template <typename Work> void timeEach(benchmark::State& state, Work&& work)
{
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    reportPercentiles(state, samples);
}

} // namespace larkspire::bench
