/*
 * Counts starts and stops without acting on them, and passes each delivered snapshot straight to
 * the handler that was set last. The two builders make a running and a paused timer with the same
 * identifier and title, so they read as one timer in two states.
 */
#pragma once

// A Clock timer monitor the test drives: deliver() hands a snapshot to the
// view model as the real monitor does, on the main thread.

#include "Features/Timer/ClockTimerMonitoring.h"

namespace larkspire::testing {

class FakeClockTimerMonitor final : public ClockTimerMonitoring {
public:
    void setOnSnapshotChange(SnapshotHandler handler) override { handler_ = std::move(handler); }
    void startMonitoring() override { ++starts; }
    void stopMonitoring() override { ++stops; }

    void deliver(const std::optional<ClockTimerSnapshot>& snapshot) const
    {
        // A snapshot delivered before a handler is set is dropped, not kept for later.
        if (handler_) {
            handler_(snapshot);
        }
    }

    int starts = 0;
    int stops = 0;

private:
    SnapshotHandler handler_;
};

inline ClockTimerSnapshot runningClockTimer(const QDateTime& end, double duration = 300)
{
    const QString id = QStringLiteral("A1");
    const QString title = QStringLiteral("Tea");
    return {id, title, duration, end, false, std::nullopt,
        ClockTimerSnapshot::runningFingerprint(id, title, end, duration)};
}

// The end date is at plus the remaining time in whole milliseconds: 90.5 s gives 90500 ms.
inline ClockTimerSnapshot pausedClockTimer(const QDateTime& at, double remaining, double duration = 300)
{
    const QString id = QStringLiteral("A1");
    const QString title = QStringLiteral("Tea");
    return {id, title, duration, at.addMSecs(static_cast<qint64>(remaining * 1000)), true, remaining,
        ClockTimerSnapshot::pausedFingerprint(id, title, remaining, duration)};
}

} // namespace larkspire::testing
