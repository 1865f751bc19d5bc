/*
 * A scheduler whose clock moves only when told to. Work waits in a queue ordered by due time and
 * then by a running number, so entries due together run in the order they were scheduled.
 * Advancing moves the clock through the due times, while runUntilIdle() runs what is already due
 * and leaves the clock alone.
 */
#include "Foundation/ManualScheduler.h"

#include <cmath>
#include <limits>

namespace larkspire {

ManualScheduler::ManualScheduler(QDateTime wallStart) : wallStart_(std::move(wallStart))
{
}

double ManualScheduler::now() const
{
    return now_;
}

QDateTime ManualScheduler::wallNow() const
{
    return wallStart_.addMSecs(static_cast<qint64>(std::llround(now_ * 1000.0)));
}

DelayedTask ManualScheduler::schedule(double delaySeconds, std::function<void()> work)
{
    if (std::isnan(delaySeconds) || delaySeconds < 0) {
        delaySeconds = 0;
    }
    auto state = std::make_shared<DelayedTask::State>();
    // An infinite delay is never queued, so it counts neither as pending nor as next.
    if (!std::isinf(delaySeconds)) {
        queue_.emplace(Key {now_ + delaySeconds, sequence_++}, Entry {state, std::move(work)});
    }
    return DelayedTask(state);
}

void ManualScheduler::dropCancelled()
{
    // Clears only the front. A cancelled entry further back stays until it gets there, so
    // pendingCount() and timeToNext() skip such entries themselves.
    while (!queue_.empty() && queue_.begin()->second.state->cancelled) {
        queue_.erase(queue_.begin());
    }
}

void ManualScheduler::advance(double seconds)
{
    const double target = now_ + (std::isfinite(seconds) && seconds > 0 ? seconds : 0);
    for (;;) {
        dropCancelled();
        if (queue_.empty() || queue_.begin()->first.first > target) {
            break;
        }
        // Taken out before it runs, because the work may itself schedule more and change the
        // queue.
        auto node = queue_.extract(queue_.begin());
        // Work sees its own due time as now. In advance(10) from 0, a task due at 3 that schedules
        // another 4 seconds on has that one run at 7, in the same call.
        now_ = std::max(now_, node.key().first);
        node.mapped().state->finished = true;
        node.mapped().work();
    }
    now_ = target;
}

int ManualScheduler::runUntilIdle()
{
    int ran = 0;
    for (;;) {
        dropCancelled();
        if (queue_.empty() || queue_.begin()->first.first > now_) {
            return ran;
        }
        auto node = queue_.extract(queue_.begin());
        node.mapped().state->finished = true;
        node.mapped().work();
        // Counts work added with no delay by the work just run, since the loop looks at the queue
        // afresh each time.
        ++ran;
    }
}

bool ManualScheduler::runNext()
{
    dropCancelled();
    if (queue_.empty()) {
        return false;
    }
    advance(queue_.begin()->first.first - now_);
    return true;
}

int ManualScheduler::pendingCount() const
{
    int count = 0;
    for (const auto& [key, entry] : queue_) {
        count += entry.state->cancelled ? 0 : 1;
    }
    return count;
}

double ManualScheduler::timeToNext() const
{
    for (const auto& [key, entry] : queue_) {
        if (!entry.state->cancelled) {
            return key.first - now_;
        }
    }
    return std::numeric_limits<double>::infinity();
}

} // namespace larkspire
