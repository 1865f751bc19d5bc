/*
 * A handle and its scheduler share one State: cancel() flags it, while detach() only lets go,
 * leaving the work to run.
 */
#include "Foundation/Scheduler.h"

#include <utility>

namespace larkspire {

DelayedTask::DelayedTask(std::shared_ptr<State> state) : state_(std::move(state))
{
}

DelayedTask::DelayedTask(DelayedTask&& other) noexcept : state_(std::move(other.state_))
{
}

DelayedTask& DelayedTask::operator=(DelayedTask&& other) noexcept
{
    if (this != &other) {
        // Reassigning a handle cancels the task it held, so only the newest stays pending.
        cancel();
        state_ = std::move(other.state_);
    }
    return *this;
}

DelayedTask::~DelayedTask()
{
    cancel();
}

void DelayedTask::cancel()
{
    if (state_) {
        state_->cancelled = true;
        state_.reset();
    }
}

void DelayedTask::detach()
{
    state_.reset();
}

bool DelayedTask::isPending() const
{
    return state_ && !state_->cancelled && !state_->finished;
}

DelayedTask Scheduler::scheduleWithTolerance(double delaySeconds, double, std::function<void()> work)
{
    return schedule(delaySeconds, std::move(work));
}

void Scheduler::post(std::function<void()> work)
{
    // Without detach() the temporary handle's destructor would cancel the work at once.
    schedule(0, std::move(work)).detach();
}

} // namespace larkspire
