#pragma once

// Which timer a notch item or view shows: the Clock app's (`system`) or the
// program's own (`local`). Both are drawn through their TimerDisplayModel.

#include "ClockTimerControlling.h"

#include <QString>

namespace larkspire {

class LocalTimerViewModel;
class TimerDisplayModel;
class TimerViewModel;

class TimerSource {
public:
    static TimerSource system(TimerViewModel& timer) { return TimerSource(&timer, nullptr); }
    static TimerSource local(LocalTimerViewModel& timer) { return TimerSource(nullptr, &timer); }

    TimerViewModel* systemTimer() const { return system_; }
    LocalTimerViewModel* localTimer() const { return local_; }
    TimerDisplayModel& display() const;
    // The collapsed time text now: the Clock timer's formatted time, the local
    // timer's formatted remaining time.
    QString timeText() const;
    // The Clock timer's controller result; the local timer resumes when
    // paused, else pauses, and answers true.
    void togglePauseResume(ClockTimerControlling::Completion done) const;

private:
    TimerSource(TimerViewModel* system, LocalTimerViewModel* local) : system_(system), local_(local) { }

    TimerViewModel* system_;
    LocalTimerViewModel* local_;
};

} // namespace larkspire
