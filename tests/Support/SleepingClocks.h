#pragma once

// The three clocks of the program across a suspend, driven by the test. The
// scheduler's own time (monotonic) stops while the computer sleeps; the wall
// clock and the suspend-counting clock behind SleepCountingTimer go on.
//
//   testing::SleepingClocks clocks;
//   std::unique_ptr<SleepCountingTimer> timer = clocks.makeTimer();
//   clocks.advance(60);    // awake: all three move together
//   clocks.sleep(3600);    // suspended for an hour: the wall clock and the
//                          // suspend-counting clock move, then at the wake
//                          // every suspend-counting wait due by then ends

#include "Foundation/ManualScheduler.h"
#include "Foundation/UtcZone.h"
#include "Platform/SleepCountingTimer.h"

#include <memory>
#include <set>

namespace larkspire::testing {

class SleepingClocks final : public Scheduler {
public:
    explicit SleepingClocks(QDateTime wallStart = QDateTime(QDate(2026, 1, 1), QTime(12, 0), utcZone()));
    ~SleepingClocks() override;
    SleepingClocks(const SleepingClocks&) = delete;
    SleepingClocks& operator=(const SleepingClocks&) = delete;

    double now() const override { return awake_.now(); }
    QDateTime wallNow() const override;
    DelayedTask schedule(double delaySeconds, std::function<void()> work) override;

    // A wait on the suspend-counting clock; may outlive these clocks (it then never ends).
    std::unique_ptr<SleepCountingTimer> makeTimer();

    // Awake for `seconds`: the scheduler's tasks and the suspend-counting waits run as they fall due.
    void advance(double seconds);
    // Suspended for `seconds`; the waits that fell due meanwhile end at the wake, no scheduler task runs.
    void sleep(double seconds);
    // The suspend-counting clock: seconds awake and asleep since the start.
    double bootNow() const { return awake_.now() + slept_; }
    // Waits started and neither ended nor cancelled.
    int pendingWaits() const;

private:
    class Wait;
    friend class Wait;

    void endDueWaits();
    double timeToNextWait() const;

    ManualScheduler awake_;
    double slept_ = 0;
    std::shared_ptr<std::set<Wait*>> waits_ = std::make_shared<std::set<Wait*>>();
};

} // namespace larkspire::testing
