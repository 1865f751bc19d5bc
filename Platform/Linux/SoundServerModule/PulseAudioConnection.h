#pragma once

// One connection to the sound server's PulseAudio interface (served by
// PipeWire's pipewire-pulse too) on the GLib main loop Qt runs. Once ready it
// subscribes to `events` and hands each on. When the server goes away (or is
// not there yet) it says so once in the log and joins again, after a second at
// first and less often the longer the server stays away, until it is closed;
// and at once when the server's socket appears again (a restarted server), so
// the first request after the server's return finds the connection made.
// retryNow() joins at once too, for a request made while it waits.

#include "Foundation/RetryBackoff.h"

#include <QFileSystemWatcher>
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
    // Joins at once, unless connected or connecting.
    void retryNow();
    bool isReady() const { return isReady_; }
    // The current context; null while closed.
    pa_context* context() const { return context_; }

private:
    void scheduleReconnect();
    // Watches the folder of the server's socket while waiting to join again.
    void watchSocket();
    void socketFolderChanged();
    void dropContext();

    static void contextStateChanged(pa_context* context, void* self);
    static void eventReceived(pa_context* context, pa_subscription_event_type type, uint32_t index, void* self);

    pa_subscription_mask_t events_;
    QString purpose_;
    Handlers handlers_;
    pa_glib_mainloop* mainloop_ = nullptr;
    pa_context* context_ = nullptr;
    // Counts the contexts made, so a late drop finds whether its context is still the current one.
    quint64 attempts_ = 0;
    QTimer reconnectTimer_;
    RetryBackoff reconnects_;
    // The local socket the server listens on; empty where it is reached otherwise.
    QString socket_;
    QFileSystemWatcher socketFolder_;
    bool isReady_ = false;
    bool hasLoggedUnavailable_ = false;
};

} // namespace larkspire
