#pragma once

// The run counter of a monitor that is started and stopped many times: every
// tear-down advances it first, every callback carries the generation it was
// registered under and does nothing unless that is still the current one, so
// late callbacks of an earlier run are told from those of the current run.
// No lock: its owner uses it on one thread.

#include <cstdint>

namespace larkspire {

struct MonitoringLifecycleGeneration {
    std::uint64_t current = 0;

    // Wraps from the largest value to 0.
    std::uint64_t advance() { return ++current; }
    bool isCurrent(std::uint64_t generation) const { return generation == current; }
};

} // namespace larkspire
