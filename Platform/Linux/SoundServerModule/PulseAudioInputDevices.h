#pragma once

// The sound server's microphones and recording streams through its PulseAudio
// interface (served by PipeWire's pipewire-pulse too), on the main loop. While
// started, every change the server reports to a source, a source output or
// the server reads both lists afresh; changes that come during a reading are
// read once it is done. A device's id is its server index + 1. A reading that
// is not answered in 2 s, or a server that goes away, empties the mirror, and
// the connection is tried again as the output control does. A reading given
// up is cancelled, so no late answer of it counts toward the next one.

#include "Foundation/RetryBackoff.h"
#include "Platform/Linux/SoundServerMirrors.h"
#include "Platform/Linux/SoundServerModule/PulseAudioConnection.h"

#include <QHash>
#include <QTimer>

#include <pulse/introspect.h>
#include <pulse/volume.h>

namespace larkspire {

class PulseAudioInputDevices final : public SoundServerInputs {
public:
    // `procRoot`: where process executables are looked up ("/proc"); `changed`
    // as AudioInputDevices's signal.
    PulseAudioInputDevices(RetryBackoff reconnects, QString procRoot, std::function<void()> changed);
    ~PulseAudioInputDevices() override;
    PulseAudioInputDevices(const PulseAudioInputDevices&) = delete;
    PulseAudioInputDevices& operator=(const PulseAudioInputDevices&) = delete;

    void start() override;
    void stop() override;
    void refresh() override;
    QList<AudioInputDevice> devices() const override { return devices_; }
    QList<AudioInputRecorder> recorders() const override { return recorders_; }
    bool setMuted(quint32 device, bool muted) override;
    bool setLevel(quint32 device, double level) override;
    bool restore(const QString& name, std::optional<double> level) override;

    bool isConnected() const override { return connection_.isReady(); }
    bool isReading() const override { return pendingParts_ > 0; }

private:
    // Ends the reading on its way, whose answers then count for nothing.
    void forgetReading();
    void clearMirror();
    // The list read by `part` is complete.
    void finishReadingPart(pa_operation*& part);
    AudioInputDevice* mirrored(quint32 device);
    QString executableOf(qint64 processId, const char* binary) const;

    static void sourceReceived(pa_context* context, const pa_source_info* info, int eol, void* self);
    static void sourceOutputReceived(pa_context* context, const pa_source_output_info* info, int eol, void* self);
    static void writeDone(pa_context* context, int success, void* self);

    QString procRoot_;
    std::function<void()> changed_;
    QTimer answerTimer_;
    bool isStarted_ = false;
    // Parts of the current reading still to come (sources, source outputs).
    int pendingParts_ = 0;
    pa_operation* sourcesReading_ = nullptr;
    pa_operation* streamsReading_ = nullptr;
    bool isRefreshWanted_ = false;
    QList<AudioInputDevice> devices_;
    QList<AudioInputRecorder> recorders_;
    QHash<quint32, pa_cvolume> channels_;
    QList<AudioInputDevice> readingDevices_;
    QList<AudioInputRecorder> readingRecorders_;
    QHash<quint32, pa_cvolume> readingChannels_;
    PulseAudioConnection connection_;
};

} // namespace larkspire
