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

private:
    QElapsedTimer clock_;
    QObject context_;
};

} // namespace larkspire
