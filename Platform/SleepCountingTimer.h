#pragma once

// A one-shot timer whose time keeps running while the computer sleeps, so a
// wait of a minute that spans a suspend ends at the first moment after the
// wake when a minute has passed.
//
// Implementations: BootClockTimer (Linux: a timerfd on CLOCK_BOOTTIME) and
// ManualSleepCountingTimer in the tests.

#include <functional>

namespace larkspire {

class SleepCountingTimer {
public:
    virtual ~SleepCountingTimer() = default;
    // Runs `fired` on the main thread after `seconds`; replaces a pending wait.
    virtual void start(double seconds, std::function<void()> fired) = 0;
    virtual void cancel() = 0;

protected:
    SleepCountingTimer() = default;
    SleepCountingTimer(const SleepCountingTimer&) = default;
    SleepCountingTimer& operator=(const SleepCountingTimer&) = default;
};

} // namespace larkspire
