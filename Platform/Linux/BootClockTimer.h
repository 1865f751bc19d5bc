#pragma once

// A one-shot wait on CLOCK_BOOTTIME through a timerfd, which counts the time
// the computer spent suspended. Main thread only.

#include "Platform/SleepCountingTimer.h"

#include <QObject>

class QSocketNotifier;

namespace larkspire {

class BootClockTimer final : public QObject, public SleepCountingTimer {
    Q_OBJECT
public:
    explicit BootClockTimer(QObject* parent = nullptr);
    ~BootClockTimer() override;

    void start(double seconds, std::function<void()> fired) override;
    void cancel() override;

private:
    void expire();

    int descriptor_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    std::function<void()> fired_;
};

} // namespace larkspire
