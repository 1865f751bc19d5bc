#pragma once

// Screen recordings as the desktop's screen captures show them. On every hint
// that captures may have changed it asks whether one is present: a capture
// that appears counts as a recording only when it is still there 0.35 s
// later; one that goes ends the recording at once. No polling.
//
// A recording here is a screen cast the portal or the compositor runs for
// another program, so nothing of ours can end it: stopRecording() sends
// nothing (signalling processes by name would hit namesakes).

#include "ScreenRecordingMonitoring.h"

#include "Foundation/Scheduler.h"

#include <QDateTime>
#include <QObject>

#include <optional>

namespace larkspire {

class ScreenCaptureDetection;

class SystemScreenRecordingMonitor final : public QObject, public ScreenRecordingMonitoring {
    Q_OBJECT
public:
    static constexpr double confirmationDelay = 0.35;

    SystemScreenRecordingMonitor(ScreenCaptureDetection& detection, Scheduler& scheduler, QObject* parent = nullptr);

    QString formattedDuration() const override;
    void startMonitoring() override;
    void stopMonitoring() override;
    bool isAvailable() const override;
    bool canStopRecording() const override { return false; }
    void stopRecording() override { }

    bool isRecording() const { return isRecording_; }

private:
    void checkRecordingStatus();
    void confirm();

    ScreenCaptureDetection& detection_;
    Scheduler& scheduler_;
    bool isRecording_ = false;
    bool isMonitoring_ = false;
    // A date: the clock counts the time the computer slept through too.
    std::optional<QDateTime> recordingStartTime_;
    DelayedTask confirmation_;
};

} // namespace larkspire
