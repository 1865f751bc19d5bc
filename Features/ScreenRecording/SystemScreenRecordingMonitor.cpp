/*
 * Turns hints about screen captures into confirmed starts and immediate ends of a recording. A
 * hint leads to a check, a capture seen there leads to a delayed second look, and that look sets
 * the start time and reports. The recording flag keeps repeated hints from reporting the same
 * state twice.
 */
#include "SystemScreenRecordingMonitor.h"

#include "RecordingClockText.h"

#include "Platform/ScreenCaptureDetection.h"

#include <QPointer>

namespace larkspire {

SystemScreenRecordingMonitor::SystemScreenRecordingMonitor(
    ScreenCaptureDetection& detection, Scheduler& scheduler, QObject* parent)
    : QObject(parent), detection_(detection), scheduler_(scheduler)
{
    connect(&detection_, &ScreenCaptureDetection::capturesMayHaveChanged, this,
        &SystemScreenRecordingMonitor::checkRecordingStatus);
    connect(&detection_, &ScreenCaptureDetection::availabilityChanged, this, [this] {
        if (isMonitoring_) {
            reportAvailability();
        }
    });
}

QString SystemScreenRecordingMonitor::formattedDuration() const
{
    if (!recordingStartTime_) {
        return QStringLiteral("00:00");
    }
    // Whole seconds, cut off and not rounded: 61900 ms gives 61.
    return recordingClockText(recordingStartTime_->msecsTo(scheduler_.wallNow()) / 1000);
}

bool SystemScreenRecordingMonitor::isAvailable() const
{
    return isMonitoring_ && detection_.isAvailable();
}

void SystemScreenRecordingMonitor::startMonitoring()
{
    if (isMonitoring_) {
        return;
    }
    // Set before the detection starts, so that a signal sent during start() is not ignored.
    isMonitoring_ = true;
    detection_.start();
    // A recording already running is picked up after the confirmation delay.
    checkRecordingStatus();
}

void SystemScreenRecordingMonitor::stopMonitoring()
{
    if (!isMonitoring_) {
        return;
    }
    isMonitoring_ = false;
    confirmation_.cancel();
    recordingStartTime_.reset();
    detection_.stop();
    if (isRecording_) {
        isRecording_ = false;
        report(false);
    }
}

void SystemScreenRecordingMonitor::checkRecordingStatus()
{
    if (!isMonitoring_) {
        return;
    }
    if (detection_.isCapturePresent()) {
        // A pending look is left alone: scheduling it anew on each hint would keep pushing it back
        // while hints come in.
        if (isRecording_ || confirmation_.isPending()) {
            return;
        }
        confirmation_ = scheduler_.schedule(confirmationDelay, [this, guard = QPointer(this)] {
            if (guard) {
                confirm();
            }
        });
        return;
    }
    confirmation_.cancel();
    if (isRecording_) {
        recordingStartTime_.reset();
        isRecording_ = false;
        report(false);
    }
}

// The second look: a capture gone again within the delay was a false start.
void SystemScreenRecordingMonitor::confirm()
{
    if (!isMonitoring_ || !detection_.isCapturePresent()) {
        return;
    }
    // The clock starts at the confirmation, so the delay is not counted. It is set before the
    // report because ScreenRecordingViewModel reads the duration as soon as it hears of the start.
    recordingStartTime_ = scheduler_.wallNow();
    if (!isRecording_) {
        isRecording_ = true;
        report(true);
    }
}

} // namespace larkspire
