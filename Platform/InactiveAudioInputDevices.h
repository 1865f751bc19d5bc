/*
 * Answers each audio input call with a fixed result: empty lists, false for writes, and nothing
 * done on start, stop or refresh.
 */
#pragma once

// No sound server: no microphones, nobody records, and writes change nothing.

#include "Platform/AudioInputDevices.h"

namespace larkspire {

class InactiveAudioInputDevices final : public AudioInputDevices {
    Q_OBJECT
public:
    using AudioInputDevices::AudioInputDevices;

    void start() override { }
    void stop() override { }
    void refresh() override { }
    QList<AudioInputDevice> devices() const override { return {}; }
    QList<AudioInputRecorder> recorders() const override { return {}; }
    // The arguments are left unnamed because none is looked at, so values out of range get the
    // same false.
    bool setMuted(quint32, bool) override { return false; }
    bool setLevel(quint32, double) override { return false; }
    bool restore(const QString&, std::optional<double>) override { return false; }
};

} // namespace larkspire
