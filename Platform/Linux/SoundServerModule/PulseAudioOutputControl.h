#pragma once

// The sound server's default output through its PulseAudio interface (served
// by PipeWire's pipewire-pulse too), on the main loop: the default sink's
// volume and mute state mirrored from the server's events, and written back
// with the sink's channel balance kept. While writes are on their way the
// server's older answers do not overwrite the mirror; once the last one is
// done the sink is read afresh. When the server goes away (or is not there
// yet) the mirror empties and the connection is tried again, after a second
// at first and less often the longer the server stays away.

#include "Foundation/RetryBackoff.h"
#include "Platform/Linux/SoundServerMirrors.h"
#include "Platform/Linux/SoundServerModule/PulseAudioConnection.h"

#include <QByteArray>

#include <pulse/introspect.h>
#include <pulse/volume.h>

namespace larkspire {

class PulseAudioOutputControl final : public SoundServerOutput {
public:
    PulseAudioOutputControl(RetryBackoff reconnects, Handlers handlers);
    ~PulseAudioOutputControl() override;
    PulseAudioOutputControl(const PulseAudioOutputControl&) = delete;
    PulseAudioOutputControl& operator=(const PulseAudioOutputControl&) = delete;

    AudioOutputControl::State state() const override { return state_; }
    void setVolume(double volume) override;
    void setMuted(bool muted) override;
    bool isConnected() const override { return connection_.isReady(); }

private:
    // Empties the mirror once the server is gone.
    void forgetOutput();
    void requestServerInfo();
    void requestSinkInfo();
    void eventReceived(pa_subscription_event_type type, uint32_t index);

    static void serverInfoReceived(pa_context* context, const pa_server_info* info, void* self);
    static void sinkInfoReceived(pa_context* context, const pa_sink_info* info, int eol, void* self);
    static void writeDone(pa_context* context, int success, void* self);

    Handlers handlers_;
    AudioOutputControl::State state_;
    QByteArray defaultSinkName_;
    uint32_t sinkIndex_ = 0;
    pa_cvolume channels_ {};
    int pendingWrites_ = 0;
    PulseAudioConnection connection_;
};

} // namespace larkspire
