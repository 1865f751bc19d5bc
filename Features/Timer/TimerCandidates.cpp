/*
 * Turns timer events and states into suggestions for the sink. The Clock path is stateless and
 * recomputes its suggestion from the snapshot at each event, while the local path remembers in
 * wasLocalTimerActive_ whether a run preceded the stop. Both fill in a candidate from
 * makeCandidate, which stamps identity, priority and expiry.
 */
#include "TimerCandidates.h"

#include "TimerViewModel.h"

#include "Core/Events/CandidateSink.h"
#include "Foundation/Scheduler.h"

#include <cmath>

namespace larkspire {

namespace {

constexpr double urgentClockTimerSeconds = 30;
// A stop this close to zero is the countdown's end, not a cancel.
constexpr double finishedLocalTimerSeconds = 0.5;

} // namespace

const QString TimerCandidates::openClockAction = QStringLiteral("open_clock");
const QString TimerCandidates::restartLocalTimerAction = QStringLiteral("restart_local_timer");

TimerCandidates::TimerCandidates(TimerViewModel& clockTimer, LocalTimerViewModel& localTimer, Scheduler& scheduler)
    : clockTimer_(clockTimer), localTimer_(localTimer), scheduler_(scheduler)
{
}

CandidateEvent TimerCandidates::makeCandidate(
    EventKind kind, double deterministicPriority, OverrideClass overrideClass, double lifetime) const
{
    // One clock reading serves both stamps, so the expiry lies exactly the lifetime after
    // creation: 15 seconds become 15000 ms.
    const QDateTime now = scheduler_.wallNow();
    CandidateEvent candidate;
    candidate.id = QUuid::createUuid();
    candidate.module = ModuleID::timer;
    candidate.kind = kind;
    candidate.createdAt = now;
    candidate.expiresAt = now.addMSecs(static_cast<qint64>(lifetime * 1000));
    candidate.deterministicPriority = deterministicPriority;
    candidate.overrideClass = overrideClass;
    return candidate;
}

void TimerCandidates::followClockTimer(TimerEvent event, CandidateSink& candidates) const
{
    const std::optional<ClockTimerSnapshot>& snapshot = clockTimer_.snapshot.value();
    // Without a snapshot the remaining time is taken as 0, and the check below withdraws the
    // suggestion.
    const double remaining = snapshot ? clockTimer_.remainingSecondsNow() : 0;
    if (event == TimerEvent::stopped || !snapshot || remaining <= 0) {
        candidates.remove(ModuleID::timer);
        return;
    }
    // Exactly 30 seconds left is already urgent; 30.4 is not yet.
    const bool isUrgent = remaining <= urgentClockTimerSeconds;
    CandidateEvent candidate = isUrgent ? makeCandidate(EventKind::milestone, 95, OverrideClass::critical, 15)
                                        : makeCandidate(EventKind::observation, 68, OverrideClass::medium, 15);
    // The urgent title rounds down, so 29.7 seconds left reads "29 sec" and 0.6 reads "0 sec".
    candidate.title = isUrgent
        ? QString(u"Timer ends in " + QString::number(static_cast<qint64>(std::floor(remaining))) + u" sec")
        : QString(u"Timer \u00b7 " + TimerViewModel::formatTime(remaining));
    if (!snapshot->title.isEmpty()) {
        candidate.detail = snapshot->title;
    }
    candidate.action = CandidateAction {openClockAction, QStringLiteral("Open Clock"), false};
    // Built from the fingerprint alone, so the hash stays the same within a run although the title
    // and urgency change.
    candidate.contentHash = u"timer." + snapshot->fingerprint;
    candidates.submit(candidate);
}

void TimerCandidates::followLocalTimer(LocalTimerState state, CandidateSink* candidates)
{
    if (state != LocalTimerState::stopped) {
        wasLocalTimerActive_ = true;
        return;
    }
    // A stopped state with no run before it, such as the one delivered at subscription, is no
    // finish.
    if (!wasLocalTimerActive_) {
        return;
    }
    // Cleared before the checks below, so a cancelled run, or one that ends without a sink, is
    // used up and can't be reported by a later stop.
    wasLocalTimerActive_ = false;
    if (localTimer_.remainingTimeValue() > finishedLocalTimerSeconds || !candidates) {
        return;
    }
    CandidateEvent candidate = makeCandidate(EventKind::milestone, 100, OverrideClass::critical, 60);
    candidate.title = localTimer_.completionTitle();
    candidate.action = CandidateAction {restartLocalTimerAction, localTimer_.restartTitle(), false};
    // The total is cut to whole seconds: a 300-second timer gives "local-timer.finished.300", and
    // every run of that length shares it.
    candidate.contentHash
        = u"local-timer.finished." + QString::number(static_cast<qint64>(std::floor(localTimer_.totalTime())));
    candidates->submit(candidate);
}

} // namespace larkspire
