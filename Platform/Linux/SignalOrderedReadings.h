#pragma once

// A property that is both read by a call and followed through its change
// signals. Qt D-Bus hands us signals and replies through separate queues, so a
// reply handled after a signal may hold the value from before the change: a
// reading asked for before the last signal is dropped, and the signal stands.

#include <cstdint>

namespace larkspire {

class SignalOrderedReadings {
public:
    using Ticket = std::uint64_t;

    // Taken when the reading is asked for.
    Ticket ask() const { return signals_; }
    void noteSignal() { ++signals_; }
    bool isCurrent(Ticket ticket) const { return ticket == signals_; }

private:
    std::uint64_t signals_ = 0;
};

} // namespace larkspire
