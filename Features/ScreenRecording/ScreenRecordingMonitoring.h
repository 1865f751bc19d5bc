#pragma once

// A detector of screen recordings: tells its one listener when a recording
// has been confirmed (true) and when it has ended (false), and keeps the
// running recording's elapsed time. Main thread only.
//
// Implementations: SystemScreenRecordingMonitor (the desktop's screen
// captures) and InactiveScreenRecordingMonitor (never a recording).

#include <QString>

#include <functional>

namespace larkspire {

class ScreenRecordingMonitoring {
public:
    virtual ~ScreenRecordingMonitoring() = default;

    // The one listener, set once by the owner.
    std::function<void(bool isRecording)> onRecordingStateChange;
    // Told when isAvailable() may have changed while monitoring; set once by the owner.
    std::function<void()> onAvailabilityChange;

    // The running recording's elapsed time, "mm:ss".
    virtual QString formattedDuration() const = 0;
    // Idempotent.
    virtual void startMonitoring() = 0;
    // Reports the end of a running recording.
    virtual void stopMonitoring() = 0;
    // Whether recordings can be seen at all on this desktop.
    virtual bool isAvailable() const = 0;
    // Whether stopRecording() can end a recording here.
    virtual bool canStopRecording() const = 0;
    virtual void stopRecording() = 0;

protected:
    ScreenRecordingMonitoring() = default;
    ScreenRecordingMonitoring(const ScreenRecordingMonitoring&) = default;
    ScreenRecordingMonitoring& operator=(const ScreenRecordingMonitoring&) = default;

    void report(bool isRecording) const
    {
        if (onRecordingStateChange) {
            onRecordingStateChange(isRecording);
        }
    }
    void reportAvailability() const
    {
        if (onAvailabilityChange) {
            onAvailabilityChange();
        }
    }
};

} // namespace larkspire
