#include "Foundation/EventLoopScheduler.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace larkspire {

EventLoopScheduler::EventLoopScheduler()
{
    clock_.start();
}

double EventLoopScheduler::now() const
{
    return static_cast<double>(clock_.nsecsElapsed()) / 1e9;
}

QDateTime EventLoopScheduler::wallNow() const
{
    return QDateTime::currentDateTimeUtc();
}

DelayedTask EventLoopScheduler::schedule(double delaySeconds, std::function<void()> work)
{
    return start(delaySeconds, Qt::PreciseTimer, std::move(work));
}

DelayedTask EventLoopScheduler::scheduleWithTolerance(
    double delaySeconds, double toleranceSeconds, std::function<void()> work)
{
    // Qt moves a coarse timer by up to a twentieth of its delay, and one of 20 s
    // or more to a whole second of the clock.
    const double coarseShift = delaySeconds < 20 ? delaySeconds / 20 : 1;
    return start(delaySeconds, toleranceSeconds >= coarseShift ? Qt::CoarseTimer : Qt::PreciseTimer, std::move(work));
}

DelayedTask EventLoopScheduler::start(double delaySeconds, Qt::TimerType type, std::function<void()> work)
{
    if (std::isnan(delaySeconds) || delaySeconds < 0) {
        delaySeconds = 0;
    }
    auto state = std::make_shared<DelayedTask::State>();
    if (std::isinf(delaySeconds)) {
        return DelayedTask(state); // never fires; cancelling is all it can do
    }
    // Qt's single-shot timers take an int of milliseconds: longer delays are held
    // to its largest, so that a far deadline fires late rather than at once.
    constexpr double longestDelayMs = 2147483647.0;
    const auto delay
        = std::chrono::milliseconds(static_cast<qint64>(std::llround(std::min(delaySeconds * 1000.0, longestDelayMs))));
    QTimer::singleShot(delay, type, &context_, [state, work = std::move(work)] {
        if (state->cancelled) {
            return;
        }
        state->finished = true;
        work();
    });
    return DelayedTask(state);
}

} // namespace larkspire
