#pragma once

// A Scheduler that hands its tasks on to another and tells how many of them are
// still to run, and how many were asked for with a given delay: a test waits
// until the code under test has nothing left to do on the clock, or has taken
// so many of its timed steps, and then checks that something did not happen;
// or that the code lets go of the handles of the tasks it has done with.

#include "Foundation/Scheduler.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace larkspire::testing {

class PendingTaskScheduler final : public Scheduler {
public:
    explicit PendingTaskScheduler(Scheduler& clock) : clock_(clock) { }

    double now() const override { return clock_.now(); }
    QDateTime wallNow() const override { return clock_.wallNow(); }
    DelayedTask schedule(double delaySeconds, std::function<void()> work) override
    {
        auto state = std::make_shared<DelayedTask::State>();
        handed_.push_back(state);
        delays_.push_back(delaySeconds);
        clock_
            .schedule(delaySeconds,
                [state, work = std::move(work)] {
                    if (!state->cancelled) {
                        state->finished = true;
                        work();
                    }
                })
            .detach();
        return DelayedTask(state);
    }

    // Tasks scheduled and neither run nor cancelled.
    long pendingCount() const
    {
        return std::count_if(handed_.cbegin(), handed_.cend(), [](const std::weak_ptr<DelayedTask::State>& handed) {
            const auto state = handed.lock();
            return state && !state->cancelled && !state->finished;
        });
    }

    // Handles of tasks, run or not, that someone still holds: a run task whose
    // handle is kept for good is a leak that grows with every task scheduled.
    long heldTaskCount() const
    {
        return std::count_if(handed_.cbegin(), handed_.cend(), [](const auto& state) { return !state.expired(); });
    }

    // Tasks scheduled so far with a delay of `seconds`, run or not.
    long scheduledWithDelay(double seconds) const { return std::count(delays_.cbegin(), delays_.cend(), seconds); }

private:
    Scheduler& clock_;
    std::vector<std::weak_ptr<DelayedTask::State>> handed_;
    std::vector<double> delays_;
};

} // namespace larkspire::testing
