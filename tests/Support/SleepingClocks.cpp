/*
 * Simulates time across a suspend: a manual scheduler holds the awake time, a separate sum holds
 * the slept seconds, and waits fall due on the total of both. Waits enter and leave a set shared
 * with the clocks, which search it for those pending. Advancing and sleeping both end the due
 * waits once time has moved, so callbacks run inside those calls.
 */
#include "Support/SleepingClocks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace larkspire::testing {

class SleepingClocks::Wait final : public SleepCountingTimer {
public:
    Wait(SleepingClocks* clocks, std::shared_ptr<std::set<Wait*>> waits) : clocks_(clocks), waits_(std::move(waits))
    {
        waits_->insert(this);
    }
    // Shared ownership of the set keeps this erase valid when the clocks were destroyed first.
    ~Wait() override { waits_->erase(this); }
    Wait(const Wait&) = delete;
    Wait& operator=(const Wait&) = delete;

    void start(double seconds, std::function<void()> fired) override
    {
        // Gone clocks leave every waits' set empty: nothing ends any more.
        if (!waits_->contains(this)) {
            return;
        }
        // A negative or NaN delay counts as 0, yet the wait still ends only at the next advance or
        // sleep, never inside start.
        due_ = clocks_->bootNow() + std::max(std::isnan(seconds) ? 0.0 : seconds, 0.0);
        fired_ = std::move(fired);
    }
    void cancel() override { fired_ = nullptr; }

    bool isPending() const { return fired_ != nullptr; }
    double due() const { return due_; }
    void end()
    {
        // Emptied before the call, so a callback that starts this wait again keeps its new
        // function.
        std::function<void()> fired = std::exchange(fired_, nullptr);
        fired();
    }

private:
    SleepingClocks* clocks_;
    std::shared_ptr<std::set<Wait*>> waits_;
    double due_ = 0;
    std::function<void()> fired_;
};

SleepingClocks::SleepingClocks(QDateTime wallStart) : awake_(std::move(wallStart))
{
}

SleepingClocks::~SleepingClocks()
{
    waits_->clear();
}

QDateTime SleepingClocks::wallNow() const
{
    return awake_.wallNow().addMSecs(static_cast<qint64>(std::llround(slept_ * 1000.0)));
}

DelayedTask SleepingClocks::schedule(double delaySeconds, std::function<void()> work)
{
    return awake_.schedule(delaySeconds, std::move(work));
}

std::unique_ptr<SleepCountingTimer> SleepingClocks::makeTimer()
{
    return std::make_unique<Wait>(this, waits_);
}

int SleepingClocks::pendingWaits() const
{
    return static_cast<int>(
        std::count_if(waits_->cbegin(), waits_->cend(), [](const Wait* wait) { return wait->isPending(); }));
}

double SleepingClocks::timeToNextWait() const
{
    double next = std::numeric_limits<double>::infinity();
    for (const Wait* wait : *waits_) {
        if (wait->isPending()) {
            next = std::min(next, wait->due() - bootNow());
        }
    }
    // An overdue wait gives 0, and no pending wait gives infinity, which leaves the step to the
    // other limits.
    return std::max(next, 0.0);
}

void SleepingClocks::endDueWaits()
{
    // Oldest due first; an ended wait may start or cancel others.
    for (;;) {
        // Gathered anew each round, since the callback just run may have changed or destroyed
        // waits.
        std::vector<Wait*> due;
        for (Wait* wait : *waits_) {
            if (wait->isPending() && wait->due() <= bootNow()) {
                due.push_back(wait);
            }
        }
        if (due.empty()) {
            return;
        }
        Wait* first = *std::min_element(
            due.cbegin(), due.cend(), [](const Wait* a, const Wait* b) { return a->due() < b->due(); });
        first->end();
    }
}

void SleepingClocks::advance(double seconds)
{
    double left = std::max(seconds, 0.0);
    endDueWaits();
    while (left > 0) {
        // Up to the next task or wait, so that a wait a task starts ends on time.
        const double step = std::min({left, timeToNextWait(), std::max(awake_.timeToNext(), 0.0)});
        awake_.advance(step);
        left -= step;
        endDueWaits();
    }
    awake_.runUntilIdle();
}

void SleepingClocks::sleep(double seconds)
{
    // The scheduler is left alone, so its tasks come no closer.
    slept_ += std::max(seconds, 0.0);
    endDueWaits();
}

} // namespace larkspire::testing
