#pragma once

// Mirrors the Clock app's timer: keeps the latest snapshot of the monitor,
// turns each change into a TimerEvent (a new fingerprint is `started`, the
// same one `updated`, none `stopped`), keeps `formattedTime` ("01:05", "1h
// 30min") fresh four times a second while the timer runs, and forwards
// pause/resume and stop to the controller, assuming the paused state it asked
// for while the command is in flight. Its monitoring is started and stopped by
// the shell with the timer's live-activity switch. Owns the monitor and the
// controller. Main thread only.

#include "ClockTimerControlling.h"
#include "ClockTimerMonitoring.h"
#include "TimerDisplayModel.h"
#include "TimerEvent.h"

#include "Core/FeatureServices/MonitoredFeature.h"
#include "Foundation/Published.h"
#include "Foundation/Scheduler.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

class TimerViewModel final : public TimerDisplayModel, public MonitoredFeature {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one Clock timer view model is handed to the timer views")
    Q_PROPERTY(QString formattedTime READ formattedTimeText NOTIFY formattedTimeChanged)
public:
    // Without a controller the inactive one answers every command with false.
    TimerViewModel(std::unique_ptr<ClockTimerMonitoring> monitor, std::unique_ptr<ClockTimerControlling> controller,
        Scheduler& scheduler, QObject* parent = nullptr);
    ~TimerViewModel() override;

    void startMonitoring() override;
    void stopMonitoring() override;

    // Never negative; frozen at the captured value while a pause is in flight.
    double remainingTime(const QDateTime& at) const;
    // The elapsed fraction within 0...1 (a length up to 1 s divides by 1).
    double progress(const QDateTime& at) const;
    // "00:00" … "59:59", then "1h", "1h 1min".
    static QString formatTime(double seconds);

    // Answer the controller's result; no state is rolled back on failure.
    void togglePauseResume(ClockTimerControlling::Completion done);
    void stopTimer(ClockTimerControlling::Completion done);

    QString formattedTimeText() const { return formattedTime.value(); }
    // What "Open Clock" does.
    void setOpenClock(std::function<void()> open) { openClock_ = std::move(open); }
    void openClock() const override
    {
        if (openClock_) {
            openClock_();
        }
    }

    bool isPaused() const override;
    double totalSeconds() const override;
    bool hasTimer() const override { return snapshot.value().has_value(); }
    double remainingSecondsNow() const override { return remainingTime(scheduler_.wallNow()); }
    QString timeTextNow() const override { return formattedTime.value(); }
    void togglePauseResume() override;
    void stopTimer() override;

    Published<std::optional<ClockTimerSnapshot>> snapshot {std::nullopt, [this] { Q_EMIT displayChanged(); }};
    // Set by every applied snapshot except an absent one after an absent one.
    Published<std::optional<TimerEvent>> event;
    Published<QString> formattedTime {QStringLiteral("0:00"), [this] { Q_EMIT formattedTimeChanged(); }};
    Published<std::optional<bool>> pendingIsPaused {std::nullopt, [this] { Q_EMIT displayChanged(); }};

Q_SIGNALS:
    void formattedTimeChanged();

protected:
    double elapsedFractionNow() const override { return progress(scheduler_.wallNow()); }

private:
    void apply(const std::optional<ClockTimerSnapshot>& next);
    // The seconds a snapshot shows now (its paused remaining, else until its end).
    double displayedSeconds() const;
    void refreshFormattedTime();
    void updateRefreshTask();
    void scheduleRefresh();
    // Hands a view's command result to controlFinished.
    ClockTimerControlling::Completion reportingControl();

    std::unique_ptr<ClockTimerMonitoring> monitor_;
    std::unique_ptr<ClockTimerControlling> controller_;
    Scheduler& scheduler_;
    std::optional<double> pendingPausedRemaining_;
    bool hasStartedMonitoring_ = false;
    bool ignoresMonitorSnapshots_ = false;
    DelayedTask refresh_;
    std::function<void()> openClock_;
};

} // namespace larkspire
