/*
 * Turns the monitor's reports into published state and a running clock. Each change of the
 * recording flag sets the matching event, then starts or stops a one-second tick that copies the
 * monitor's clock text. Stopping the monitoring goes round this path: it mutes the reports and
 * publishes the end itself.
 */
#include "ScreenRecordingViewModel.h"

#include <QPointer>

namespace larkspire {

ScreenRecordingViewModel::ScreenRecordingViewModel(
    std::unique_ptr<ScreenRecordingMonitoring> monitor, Scheduler& scheduler, QObject* parent)
    : QObject(parent), monitor_(std::move(monitor)), scheduler_(scheduler)
{
    monitor_->onRecordingStateChange = [this, guard = QPointer(this)](bool recording) {
        if (guard && !ignoresMonitorState_) {
            commit(recording);
        }
    };
    monitor_->onAvailabilityChange = [this, guard = QPointer(this)] {
        if (guard) {
            Q_EMIT detectionAvailabilityChanged();
        }
    };
}

ScreenRecordingViewModel::~ScreenRecordingViewModel()
{
    monitor_->onRecordingStateChange = nullptr;
    monitor_->onAvailabilityChange = nullptr;
}

void ScreenRecordingViewModel::startMonitoring()
{
    if (hasStartedMonitoring_) {
        return;
    }
    hasStartedMonitoring_ = true;
    // Cleared before the monitor starts, since a report made during that call would otherwise be
    // dropped.
    ignoresMonitorState_ = false;
    monitor_->startMonitoring();
    Q_EMIT detectionAvailabilityChanged();
}

void ScreenRecordingViewModel::stopMonitoring()
{
    if (!hasStartedMonitoring_) {
        return;
    }
    hasStartedMonitoring_ = false;
    // The monitor's own report of the end is dropped: the stop below reports it once.
    ignoresMonitorState_ = true;
    monitor_->stopMonitoring();
    // Read before the flag is cleared: it alone tells whether a recording ran and an event is due.
    const bool wasRecording = isRecording.value();
    isRecording.set(false);
    if (wasRecording) {
        event.set(ScreenRecordingEvent::stopped);
        stopTimer();
    }
    Q_EMIT detectionAvailabilityChanged();
}

void ScreenRecordingViewModel::commit(bool recording)
{
    const bool wasRecording = isRecording.value();
    isRecording.set(recording);
    // A report that repeats the current state matches neither branch, so the clock is not
    // restarted and no event is set again.
    if (wasRecording && !recording) {
        event.set(ScreenRecordingEvent::stopped);
        stopTimer();
    } else if (!wasRecording && recording) {
        event.set(ScreenRecordingEvent::started);
        startTimer();
    }
}

void ScreenRecordingViewModel::startTimer()
{
    formattedDuration.set(monitor_->formattedDuration());
    scheduleTick();
}

void ScreenRecordingViewModel::scheduleTick()
{
    // Each tick schedules the next, so one pending task keeps the clock going and cancelling it in
    // stopTimer() ends the chain.
    tick_ = scheduler_.schedule(1.0, [this, guard = QPointer(this)] {
        if (guard) {
            formattedDuration.set(monitor_->formattedDuration());
            scheduleTick();
        }
    });
}

void ScreenRecordingViewModel::stopTimer()
{
    tick_.cancel();
    formattedDuration.set(QStringLiteral("00:00"));
}

} // namespace larkspire
