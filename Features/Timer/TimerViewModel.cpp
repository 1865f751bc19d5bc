/*
 * Follows the Clock timer through a monitor and commands it through a controller. Each accepted
 * snapshot passes through apply(), which stores it, renews the text, starts or cancels the
 * repeating refresh and then publishes an event. While a pause/resume command is in flight, the
 * pending fields override the snapshot for the paused state and the remaining time. Callbacks hold
 * a weak pointer, since they may run after the view model is gone.
 */
#include "TimerViewModel.h"

#include "TimerTimeText.h"

#include "Foundation/MainThread.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace larkspire {

namespace {

constexpr double timerViewRefreshInterval = 0.25;

double timerViewSecondsUntil(const QDateTime& end, const QDateTime& at)
{
    const double seconds = static_cast<double>(at.msecsTo(end)) / 1000.0;
    // A moment past the end counts as 0, so a timer that has run out doesn't show negative time.
    return std::isnan(seconds) || seconds < 0 ? 0 : seconds;
}

} // namespace

TimerViewModel::TimerViewModel(std::unique_ptr<ClockTimerMonitoring> monitor,
    std::unique_ptr<ClockTimerControlling> controller, Scheduler& scheduler, QObject* parent)
    : TimerDisplayModel(parent),
      monitor_(std::move(monitor)),
      controller_(controller ? std::move(controller) : std::make_unique<InactiveClockTimerController>()),
      scheduler_(scheduler)
{
    monitor_->setOnSnapshotChange([weak = QPointer(this)](const std::optional<ClockTimerSnapshot>& next) {
        // The checks sit inside the handler so that they run on delivery: a snapshot posted from
        // another thread may arrive after monitoring stopped or the object died.
        const auto handle = [weak, next] {
            TimerViewModel* self = weak.data();
            if (self != nullptr && !self->ignoresMonitorSnapshots_) {
                self->apply(next);
            }
        };
        if (isMainThread()) {
            handle();
        } else {
            postToMainThread(nullptr, handle);
        }
    });
}

TimerViewModel::~TimerViewModel()
{
    // Detached before the members are destroyed, so the monitor can't report into an object being
    // torn down.
    monitor_->setOnSnapshotChange({});
}

void TimerViewModel::startMonitoring()
{
    if (hasStartedMonitoring_) {
        return;
    }
    hasStartedMonitoring_ = true;
    // Cleared before the monitor starts, so a snapshot it reports during the call is accepted.
    ignoresMonitorSnapshots_ = false;
    monitor_->startMonitoring();
}

void TimerViewModel::stopMonitoring()
{
    if (!hasStartedMonitoring_) {
        return;
    }
    hasStartedMonitoring_ = false;
    // Raised before the monitor stops, so a late snapshot can't bring back the timer that the
    // empty apply below removes.
    ignoresMonitorSnapshots_ = true;
    monitor_->stopMonitoring();
    refresh_.cancel();
    apply(std::nullopt);
}

void TimerViewModel::apply(const std::optional<ClockTimerSnapshot>& next)
{
    // A copy, taken before the set below replaces the value, because the event depends on
    // comparing old and new.
    const std::optional<ClockTimerSnapshot> previous = snapshot.value();
    snapshot.set(next);
    refreshFormattedTime();
    updateRefreshTask();
    if (!previous && !next) {
        return;
    }
    if (!previous) {
        event.set(TimerEvent::started);
    } else if (!next) {
        event.set(TimerEvent::stopped);
    } else {
        event.set(previous->fingerprint == next->fingerprint ? TimerEvent::updated : TimerEvent::started);
    }
}

double TimerViewModel::displayedSeconds() const
{
    const std::optional<ClockTimerSnapshot>& shown = snapshot.value();
    if (!shown) {
        return 0;
    }
    // A paused snapshot without a captured remainder falls through to its end date.
    if (shown->isPaused && shown->pausedRemaining) {
        return std::max(*shown->pausedRemaining, 0.0);
    }
    return timerViewSecondsUntil(shown->endDate, scheduler_.wallNow());
}

void TimerViewModel::refreshFormattedTime()
{
    formattedTime.set(formatTime(displayedSeconds()));
}

void TimerViewModel::updateRefreshTask()
{
    const std::optional<ClockTimerSnapshot>& shown = snapshot.value();
    if (!shown || shown->isPaused) {
        refresh_.cancel();
        return;
    }
    // A pending refresh is left alone, so frequent snapshots don't keep pushing the next tick
    // back.
    if (!refresh_.isPending()) {
        scheduleRefresh();
    }
}

void TimerViewModel::scheduleRefresh()
{
    // Each run schedules the next one; the chain lasts until updateRefreshTask() or
    // stopMonitoring() cancels it.
    refresh_ = scheduler_.schedule(timerViewRefreshInterval, [weak = QPointer(this)] {
        if (TimerViewModel* self = weak.data()) {
            self->refreshFormattedTime();
            self->scheduleRefresh();
        }
    });
}

QString TimerViewModel::formatTime(double seconds)
{
    return TimerTimeText::clock(seconds);
}

bool TimerViewModel::isPaused() const
{
    if (pendingIsPaused.value()) {
        return *pendingIsPaused.value();
    }
    return snapshot.value() && snapshot.value()->isPaused;
}

double TimerViewModel::totalSeconds() const
{
    return snapshot.value() ? snapshot.value()->duration : 0;
}

double TimerViewModel::remainingTime(const QDateTime& at) const
{
    const std::optional<ClockTimerSnapshot>& shown = snapshot.value();
    if (!shown) {
        return 0;
    }
    // Only a pending pause freezes the time. A pending resume goes on to the snapshot, which may
    // still hold its paused remainder.
    if (pendingIsPaused.value().value_or(false)) {
        return pendingPausedRemaining_ ? *pendingPausedRemaining_ : displayedSeconds();
    }
    if (shown->isPaused && shown->pausedRemaining) {
        return std::max(*shown->pausedRemaining, 0.0);
    }
    return timerViewSecondsUntil(shown->endDate, at);
}

double TimerViewModel::progress(const QDateTime& at) const
{
    const std::optional<ClockTimerSnapshot>& shown = snapshot.value();
    if (!shown) {
        return 0;
    }
    // With a duration of 300 and 75 left, progress is 1 - 75 / 300 = 0.75. The minimum of 1 also
    // avoids dividing by zero.
    const double length = shown->duration <= 1 ? 1 : shown->duration;
    const double elapsed = 1 - remainingTime(at) / length;
    return std::isnan(elapsed) ? 0 : std::clamp(elapsed, 0.0, 1.0);
}

void TimerViewModel::togglePauseResume(ClockTimerControlling::Completion done)
{
    const std::optional<ClockTimerSnapshot>& shown = snapshot.value();
    // Captured before pendingIsPaused is set, because that set emits displayChanged and a listener
    // may read remainingTime() at once.
    pendingPausedRemaining_ = shown ? std::optional<double>(displayedSeconds()) : std::nullopt;
    pendingIsPaused.set(shown ? !shown->isPaused : true);
    controller_->togglePauseResume([weak = QPointer(this), done = std::move(done)](bool pressed) {
        if (TimerViewModel* self = weak.data()) {
            self->pendingPausedRemaining_.reset();
            self->pendingIsPaused.set(std::nullopt);
        }
        // Runs after the pending state is cleared, so the caller sees the snapshot's own state,
        // and runs even if the view model is gone.
        if (done) {
            done(pressed);
        }
    });
}

void TimerViewModel::stopTimer(ClockTimerControlling::Completion done)
{
    controller_->stopTimer(std::move(done));
}

ClockTimerControlling::Completion TimerViewModel::reportingControl()
{
    return [weak = QPointer(this)](bool pressed) {
        if (TimerViewModel* self = weak.data()) {
            Q_EMIT self->controlFinished(pressed);
        }
    };
}

void TimerViewModel::togglePauseResume()
{
    togglePauseResume(reportingControl());
}

void TimerViewModel::stopTimer()
{
    stopTimer(reportingControl());
}

} // namespace larkspire
