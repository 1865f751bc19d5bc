/*
 * Replaces the sound server and the camera check for tests of the monitor and the view model. A
 * test passes a picture of devices and streams to set(), whose signal makes a started monitor read
 * it back; mute and level commands then alter that picture and are logged as text. Only set()
 * emits changed().
 */
#pragma once

// Microphones and recording streams set by a test; writes land in the mirror
// unless the device is told to refuse them.

#include "Platform/AudioInputDevices.h"
#include "Platform/CameraUseProbe.h"

#include <QSet>

#include <algorithm>

namespace larkspire::testing {

class FakeAudioInputDevices final : public AudioInputDevices {
    Q_OBJECT
public:
    void start() override { ++starts; }
    // Forgets the list, as a sound server's mirror does.
    void stop() override
    {
        ++stops;
        // With the list gone, setMuted() and setLevel() fail for every id, which leaves restore()
        // as the way to give a microphone back.
        devices_.clear();
        recorders_.clear();
    }
    void refresh() override { ++refreshes; }
    QList<AudioInputDevice> devices() const override { return devices_; }
    QList<AudioInputRecorder> recorders() const override { return recorders_; }
    bool setMuted(quint32 device, bool muted) override
    {
        AudioInputDevice* entry = find(device);
        if (!entry || refusing.contains(device)) {
            return false;
        }
        entry->isMuted = muted;
        // The flag is written as a number: muting device 2 logs "2 mute 1".
        writes.append(QStringLiteral("%1 mute %2").arg(device).arg(muted));
        return true;
    }
    bool setLevel(quint32 device, double level) override
    {
        AudioInputDevice* entry = find(device);
        if (!entry || refusing.contains(device)) {
            return false;
        }
        entry->level = level;
        writes.append(QStringLiteral("%1 level %2").arg(device).arg(level));
        return true;
    }

    // Works by name and needs no listed device. A missing level means that the mute flag is
    // restored; 0.6 for mic2 logs "mic2 restore level 0.6".
    bool restore(const QString& name, std::optional<double> level) override
    {
        writes.append(level ? QStringLiteral("%1 restore level %2").arg(name).arg(*level)
                            : QStringLiteral("%1 restore mute").arg(name));
        return true;
    }

    void set(QList<AudioInputDevice> devices, QList<AudioInputRecorder> recorders = {})
    {
        devices_ = std::move(devices);
        recorders_ = std::move(recorders);
        Q_EMIT changed();
    }
    // The pointer goes into the list itself, so it is valid only until the next set() or stop().
    AudioInputDevice* find(quint32 device)
    {
        const auto found = std::find_if(
            devices_.begin(), devices_.end(), [device](const AudioInputDevice& entry) { return entry.id == device; });
        return found == devices_.end() ? nullptr : &*found;
    }

    int starts = 0;
    int stops = 0;
    int refreshes = 0;
    QSet<quint32> refusing;
    QStringList writes;

private:
    QList<AudioInputDevice> devices_;
    QList<AudioInputRecorder> recorders_;
};

class FixedCameraUseProbe final : public CameraUseProbe {
public:
    bool isAnyCameraInUse() const override { return isInUse; }
    // Changing this signals nothing; it takes effect at the next reading.
    bool isInUse = false;
};

// A running microphone that can be muted by its flag.
inline AudioInputDevice runningMicrophone(quint32 id, bool isMuted = false)
{
    return {.id = id,
        .name = QStringLiteral("mic%1").arg(id),
        .isRunning = true,
        .isMuted = isMuted,
        .canSetMute = true,
        .canSetLevel = true,
        .level = 1};
}

// The application name stays empty, so the app has to be recognised by its executable.
inline AudioInputRecorder stream(qint64 processId, const QString& executable, quint32 device)
{
    return {.processId = processId, .executable = executable, .applicationName = {}, .device = device};
}

} // namespace larkspire::testing
