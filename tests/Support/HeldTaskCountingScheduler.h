#pragma once

// A manual clock (ManualScheduler) that also counts the delayed tasks whose
// handles someone still holds: a run task whose handle is kept for good is a
// leak that grows with every task scheduled.

#include "Foundation/ManualScheduler.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace larkspire::testing {

class HeldTaskCountingScheduler final : public Scheduler {
public:
    double now() const override { return clock.now(); }
    QDateTime wallNow() const override { return clock.wallNow(); }
    DelayedTask schedule(double delaySeconds, std::function<void()> work) override
    {
        auto state = std::make_shared<DelayedTask::State>();
        handed_.push_back(state);
        clock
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

    // Handles of tasks, run or not, that are still held.
    long heldTaskCount() const
    {
        return std::count_if(handed_.cbegin(), handed_.cend(), [](const auto& state) { return !state.expired(); });
    }

    ManualScheduler clock;

private:
    std::vector<std::weak_ptr<DelayedTask::State>> handed_;
};

} // namespace larkspire::testing
