/*
 * Turns raw audio devices and recording streams into one device state and reports it only when it
 * differs from the last. Device signals and a timer both lead to the same refresh, which rebuilds
 * the state from scratch. The timer runs only while a microphone is in use; otherwise a device
 * signal has to start things again. Stopping publishes an empty state, so a listener sees what was
 * in use come to an end.
 */
#include "MeetingMonitor.h"

#include "MeetingAppCatalog.h"

#include <algorithm>

namespace larkspire {

namespace {

// A real mute switch decides where there is one; failing that, a settable level of 0.001 or less
// counts as muted, so 0.0005 is muted and 0.01 is not. With neither, the reported flag is all
// there is.
bool isMicrophoneJudgedMuted(const AudioInputDevice& device)
{
    if (device.canSetMute) {
        return device.isMuted;
    }
    if (device.canSetLevel) {
        return device.level <= 0.001;
    }
    return device.isMuted;
}

} // namespace

MeetingMonitor::MeetingMonitor(
    AudioInputDevices& devices, const CameraUseProbe& cameras, qint64 ownProcessId, QObject* parent)
    : QObject(parent), devices_(devices), cameras_(cameras), ownProcessId_(ownProcessId)
{
    poll_.setInterval(pollIntervalMs);
    connect(&poll_, &QTimer::timeout, this, [this] {
        // Brings the devices up to date before they are read. Should this also emit changed, the
        // second refresh finds an equal state and publishes nothing.
        devices_.refresh();
        refresh();
    });
    connect(&devices_, &AudioInputDevices::changed, this, [this] { refresh(); });
}

void MeetingMonitor::start()
{
    if (isMonitoring_) {
        return;
    }
    // Set before the devices start, because refresh ignores any change signalled while this is
    // false.
    isMonitoring_ = true;
    devices_.start();
    refresh();
}

void MeetingMonitor::stop()
{
    if (!isMonitoring_) {
        return;
    }
    // Cleared first, so a change signalled while the devices stop cannot restart the timer or
    // publish a reading.
    isMonitoring_ = false;
    devices_.stop();
    poll_.stop();
    publish({});
}

void MeetingMonitor::refresh()
{
    if (!isMonitoring_) {
        return;
    }
    const QList<AudioInputDevice> observed = devices_.devices();
    MeetingDeviceState next;
    for (const AudioInputDevice& device : observed) {
        // Only running devices with a nonzero id enter the state, so the muted and mutable sets
        // are subsets of the running list.
        if (device.id == 0 || !device.isRunning) {
            continue;
        }
        next.runningMicrophones.append(device.id);
        if (isMicrophoneJudgedMuted(device)) {
            next.mutedMicrophones.insert(device.id);
        }
        if (device.canSetMute || device.canSetLevel) {
            next.mutableMicrophones.insert(device.id);
        }
    }
    if (next.runningMicrophones.isEmpty()) {
        next = {};
        poll_.stop();
    } else {
        next.recorders = recorders(observed);
        // Cameras are asked only while a microphone runs; a camera in use by itself is reported as
        // off.
        next.isCameraOn = cameras_.isAnyCameraInUse();
        // Starting an active timer would begin its interval anew, and frequent device signals
        // could then put off the tick indefinitely.
        if (!poll_.isActive()) {
            poll_.start();
        }
    }
    publish(next);
}

QList<MeetingRecorder> MeetingMonitor::recorders(const QList<AudioInputDevice>& observed) const
{
    QList<MeetingRecorder> found;
    for (const AudioInputRecorder& stream : devices_.recorders()) {
        if (stream.processId == ownProcessId_ || stream.executable.isEmpty()) {
            continue;
        }
        const auto app
            = MeetingAppCatalog::app(MeetingAppCatalog::identifier(stream.executable), stream.applicationName);
        if (!app) {
            continue;
        }
        // Stays empty when the stream names a device that was not observed; the app is still
        // recorded, and its microphones then fall back to the running ones.
        QList<quint32> microphones;
        if (std::any_of(observed.begin(), observed.end(),
                [&stream](const AudioInputDevice& device) { return device.id == stream.device; })) {
            microphones.append(stream.device);
        }
        auto recorder = std::find_if(
            found.begin(), found.end(), [&app](const MeetingRecorder& entry) { return entry.app == *app; });
        if (recorder == found.end()) {
            found.append({*app, microphones, {}});
            // Appending may move the list's storage, so the iterator is taken again. A stream on
            // device 5 followed by one on device 3, both from process 100 of the same app, ends as
            // microphones 3, 5 and the single process 100.
            recorder = found.end() - 1;
        } else {
            recorder->microphones.append(microphones);
            std::sort(recorder->microphones.begin(), recorder->microphones.end());
            recorder->microphones.erase(
                std::unique(recorder->microphones.begin(), recorder->microphones.end()), recorder->microphones.end());
        }
        if (stream.processId > 0 && !recorder->processIds.contains(stream.processId)) {
            recorder->processIds.append(stream.processId);
        }
    }
    return found;
}

void MeetingMonitor::publish(const MeetingDeviceState& state)
{
    if (state == state_) {
        return;
    }
    // Stored before the callback runs, so a refresh triggered from within it compares with the new
    // state and does not report it twice.
    state_ = state;
    if (onChange) {
        onChange(state_);
    }
}

} // namespace larkspire
