#pragma once

// The sound server's mirrors that the sound-server module makes, for the
// on-demand clients that answer the program's audio interfaces through them
// (OnDemandAudioOutputControl, OnDemandAudioInputDevices). A module's class
// cannot derive from the program's QObject types (the module would hold a
// second copy of their meta-objects), so a change is told to a handler given
// at construction instead of a signal, on the main thread. Each behaves as the
// interface it stands for. Main thread only.

#include "Platform/AudioInputDevices.h"
#include "Platform/AudioOutputControl.h"

#include <functional>

namespace larkspire {

class SoundServerOutput {
public:
    struct Handlers {
        // As AudioOutputControl's signals.
        std::function<void()> levelChanged;
        std::function<void()> defaultOutputChanged;
    };

    virtual ~SoundServerOutput() = default;

    virtual AudioOutputControl::State state() const = 0;
    virtual void setVolume(double volume) = 0;
    virtual void setMuted(bool muted) = 0;
    virtual bool isConnected() const = 0;

protected:
    SoundServerOutput() = default;
    SoundServerOutput(const SoundServerOutput&) = default;
    SoundServerOutput& operator=(const SoundServerOutput&) = default;
};

class SoundServerInputs {
public:
    // A reading not answered within this is given up, and the mirror emptied.
    static constexpr int answerTimeoutMs = 2000;

    virtual ~SoundServerInputs() = default;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void refresh() = 0;
    virtual QList<AudioInputDevice> devices() const = 0;
    virtual QList<AudioInputRecorder> recorders() const = 0;
    virtual bool setMuted(quint32 device, bool muted) = 0;
    virtual bool setLevel(quint32 device, double level) = 0;
    virtual bool restore(const QString& name, std::optional<double> level) = 0;
    virtual bool isConnected() const = 0;
    // Whether a reading is on its way.
    virtual bool isReading() const = 0;

protected:
    SoundServerInputs() = default;
    SoundServerInputs(const SoundServerInputs&) = default;
    SoundServerInputs& operator=(const SoundServerInputs&) = default;
};

} // namespace larkspire
