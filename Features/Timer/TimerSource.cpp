/*
 * Sends display and pause/resume calls to whichever of the two timers the source was made for.
 */
#include "TimerSource.h"

#include "LocalTimerViewModel.h"
#include "TimerViewModel.h"

namespace larkspire {

TimerDisplayModel& TimerSource::display() const
{
    if (system_ != nullptr) {
        return *system_;
    }
    // The factories take a reference and set exactly one pointer, so local_ is set whenever
    // system_ is null.
    return *local_;
}

QString TimerSource::timeText() const
{
    return display().timeTextNow();
}

void TimerSource::togglePauseResume(ClockTimerControlling::Completion done) const
{
    if (system_ != nullptr) {
        system_->togglePauseResume(std::move(done));
        return;
    }
    if (local_->state.value() == LocalTimerState::paused) {
        local_->resume();
    } else {
        local_->pause();
    }
    if (done) {
        done(true);
    }
}

} // namespace larkspire
