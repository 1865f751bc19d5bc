#pragma once

// The Scheduler of the running program: Qt's event loop and steady clock.

#include "Foundation/Scheduler.h"

#include <QElapsedTimer>
#include <QObject>

namespace larkspire {

class EventLoopScheduler final : public Scheduler {
public:
    EventLoopScheduler();

    double now() const override;
    QDateTime wallNow() const override;
    DelayedTask schedule(double delaySeconds, std::function<void()> work) override;
    // On one of Qt's coarse timers where the tolerance allows: those fall due
    // on shared boundaries of the clock, so that the loop wakes once for all
    // of them that are due about then.
    DelayedTask scheduleWithTolerance(
        double delaySeconds, double toleranceSeconds, std::function<void()> work) override;

private:
    DelayedTask start(double delaySeconds, Qt::TimerType type, std::function<void()> work);

    QElapsedTimer clock_;
    QObject context_;
};

} // namespace larkspire
