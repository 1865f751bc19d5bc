#pragma once

// Reports the median and 99th percentile of per-operation samples in
// microseconds as the benchmark's counters "median_us" and "p99_us".

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace larkspire::bench {

inline void reportPercentiles(benchmark::State& state, std::vector<double>& microseconds)
{
    if (microseconds.empty()) {
        return;
    }
    std::sort(microseconds.begin(), microseconds.end());
    state.counters["median_us"] = microseconds[microseconds.size() / 2];
    state.counters["p99_us"] = microseconds[std::min(microseconds.size() - 1, microseconds.size() * 99 / 100)];
}

} // namespace larkspire::bench
