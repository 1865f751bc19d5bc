#pragma once

// The sound server's sinks through its PulseAudio interface (served by
// PipeWire's pipewire-pulse too). Each call connects, reads the server's
// default sink and its sinks afresh and disconnects, within requestTimeoutMs.
// A route is a sink: its description (trimmed; a sink without one is left
// out) as its name, its bus or port as the transport, and its index plus one
// as its id, since the server numbers its first sink 0. A route is switched
// by the sink's name, looked up afresh.

#include "Platform/AudioOutputRouting.h"

namespace larkspire {

class PulseAudioOutputRouting final : public AudioOutputRouting {
public:
    static constexpr int requestTimeoutMs = 2000;

    QList<AudioOutputRoute> availableRoutes() override;
    bool setCurrentRoute(quint32 id) override;

    // The transport code of a sink from its "device.bus", "device.form_factor" and active port.
    static quint32 transportType(const QString& bus, const QString& formFactor, const QString& activePort);
    // Current first, the others by name without regard to case; equal names keep their order.
    static void sortRoutes(QList<AudioOutputRoute>& routes);
};

} // namespace larkspire
