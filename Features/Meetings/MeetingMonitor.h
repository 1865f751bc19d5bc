#pragma once

// Watches the microphones and cameras and reports, as one MeetingDeviceState,
// which apps record from which microphones, which microphones run, are muted
// or can be muted, and whether a camera is in use. Streams and cameras are
// read only while some microphone runs, and then again every 2 s; a state is
// published only when it differs from the last one. Knows nothing of calls.
// Main thread only.

#include "MeetingDeviceState.h"

#include "Platform/AudioInputDevices.h"
#include "Platform/CameraUseProbe.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace larkspire {

class MeetingMonitor : public QObject {
    Q_OBJECT
public:
    static constexpr int pollIntervalMs = 2000;

    // Streams of `ownProcessId` (the program itself) never count.
    MeetingMonitor(
        AudioInputDevices& devices, const CameraUseProbe& cameras, qint64 ownProcessId, QObject* parent = nullptr);

    std::function<void(const MeetingDeviceState&)> onChange;
    const MeetingDeviceState& state() const { return state_; }
    bool isMonitoring() const { return isMonitoring_; }
    bool isPolling() const { return poll_.isActive(); }

    void start();
    // Publishes the empty state.
    void stop();
    // Reads the mirror and the cameras again and publishes what changed.
    void refresh();

    AudioInputDevices& devices() const { return devices_; }

private:
    QList<MeetingRecorder> recorders(const QList<AudioInputDevice>& observed) const;
    void publish(const MeetingDeviceState& state);

    AudioInputDevices& devices_;
    const CameraUseProbe& cameras_;
    qint64 ownProcessId_;
    MeetingDeviceState state_;
    bool isMonitoring_ = false;
    QTimer poll_;
};

} // namespace larkspire
