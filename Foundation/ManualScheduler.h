#pragma once

// A Scheduler whose time moves only when told to: tests and benchmarks use it
// so that no test sleeps to wait for a pause.
//
//   ManualScheduler clock;
//   engine.send(...);
//   clock.runUntilIdle();      // runs every task that is due now, repeatedly
//   clock.advance(0.35);       // moves time on, running tasks as they fall due
//
// Tasks run in due order, ties in the order they were scheduled; a task that
// schedules another with delay 0 runs it in the same advance, after itself.

#include "Foundation/Scheduler.h"
#include "Foundation/UtcZone.h"

#include <cstdint>
#include <map>
#include <utility>

namespace larkspire {

class ManualScheduler final : public Scheduler {
public:
    explicit ManualScheduler(QDateTime wallStart = QDateTime(QDate(2026, 1, 1), QTime(12, 0), utcZone()));

    double now() const override;
    QDateTime wallNow() const override;
    DelayedTask schedule(double delaySeconds, std::function<void()> work) override;

    // Moves time forward by `seconds`, running every task that falls due on the way.
    void advance(double seconds);
    // Runs the tasks due at the current time until none is left; returns how many ran.
    int runUntilIdle();
    // Moves time to the next pending task and runs it with everything due then.
    bool runNext();
    // Number of tasks scheduled and not yet run or cancelled.
    int pendingCount() const;
    // Seconds until the next pending task, or infinity.
    double timeToNext() const;

private:
    struct Entry {
        std::shared_ptr<DelayedTask::State> state;
        std::function<void()> work;
    };
    using Key = std::pair<double, std::uint64_t>;

    void dropCancelled();

    double now_ = 0;
    QDateTime wallStart_;
    std::uint64_t sequence_ = 0;
    std::map<Key, Entry> queue_;
};

} // namespace larkspire
