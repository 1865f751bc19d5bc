#pragma once

// The timer module's Smart suggestions: the Clock app's running timer (its
// remaining time, urgent in its last 30 s) and the local timer that has just
// run down, offering its restart. A stop, a vanished snapshot or a timer with
// no time left withdraws the Clock timer's suggestion; a local timer cancelled
// with time left suggests nothing. Main thread only.

#include "LocalTimerViewModel.h"
#include "TimerEvent.h"

#include "Core/Smart/CandidateEvent.h"

namespace larkspire {

class CandidateSink;
class Scheduler;
class TimerViewModel;

class TimerCandidates {
public:
    static const QString openClockAction;
    static const QString restartLocalTimerAction;

    TimerCandidates(TimerViewModel& clockTimer, LocalTimerViewModel& localTimer, Scheduler& scheduler);

    // After the Clock timer's handler.
    void followClockTimer(TimerEvent event, CandidateSink& candidates) const;
    // Every local-timer state, the one at subscription too.
    void followLocalTimer(LocalTimerState state, CandidateSink* candidates);

private:
    CandidateEvent makeCandidate(
        EventKind kind, double deterministicPriority, OverrideClass overrideClass, double lifetime) const;

    TimerViewModel& clockTimer_;
    LocalTimerViewModel& localTimer_;
    Scheduler& scheduler_;
    bool wasLocalTimerActive_ = false;
};

} // namespace larkspire
