#pragma once

// One connection to the sound server's PulseAudio interface (served by
// PipeWire's pipewire-pulse too) on the GLib main loop Qt runs. Once ready it
// subscribes to `events` and hands each on. When the server goes away (or is
// not there yet) it says so once in the log and joins again, after a second at
// first and less often the longer the server stays away, until it is closed.

#include "Foundation/RetryBackoff.h"

#include <QString>
#include <QTimer>

#include <pulse/context.h>
#include <pulse/glib-mainloop.h>
#include <pulse/subscribe.h>

#include <functional>

namespace larkspire {

class PulseAudioConnection final {
public:
    struct Handlers {
        // The context is ready, the first time or again.
        std::function<void()> ready;
        // The server went away; a new connection is on its way.
        std::function<void()> lost;
        std::function<void(pa_subscription_event_type type, uint32_t index)> event;
    };

    // `purpose`: what the connection serves, for the log ("the microphones").
    PulseAudioConnection(RetryBackoff reconnects, pa_subscription_mask_t events, QString purpose, Handlers handlers);
    ~PulseAudioConnection();
    PulseAudioConnection(const PulseAudioConnection&) = delete;
    PulseAudioConnection& operator=(const PulseAudioConnection&) = delete;

    // Connects, after dropping any connection there is.
    void open();
    // Drops the connection and stops joining again.
    void close();
    bool isReady() const { return isReady_; }
    // The current context; null while closed.
    pa_context* context() const { return context_; }

private:
    void scheduleReconnect();
    void dropContext();

    static void contextStateChanged(pa_context* context, void* self);
    static void eventReceived(pa_context* context, pa_subscription_event_type type, uint32_t index, void* self);

    pa_subscription_mask_t events_;
    QString purpose_;
    Handlers handlers_;
    pa_glib_mainloop* mainloop_ = nullptr;
    pa_context* context_ = nullptr;
    QTimer reconnectTimer_;
    RetryBackoff reconnects_;
    bool isReady_ = false;
    bool hasLoggedUnavailable_ = false;
};

} // namespace larkspire
