/*
 * Keeps a PulseAudio context joined to the server across restarts, driven by callbacks and a
 * timer. open() makes a context, whose state callback then either marks the connection ready,
 * subscribes and calls the owner's ready handler, or schedules another open() and calls the lost
 * handler. While the retry timer runs, a watch on the socket's folder can cut the wait short. An
 * active timer is what marks the connection as waiting to join; retryNow() and
 * socketFolderChanged() do nothing without it.
 */
#include "Platform/Linux/SoundServerModule/PulseAudioConnection.h"

#include "Foundation/Logging.h"

#include <QFileInfo>

#include <pulse/error.h>

#include <chrono>
#include <cmath>

namespace larkspire {

LARKSPIRE_LOGGER(lcPulseConnection, "larkspire.platform.audio")

namespace {

// Where the client library looks for the server first: the first local
// socket of PULSE_SERVER, else the runtime folder's "native".
QString serverSocket()
{
    const QString servers = qEnvironmentVariable("PULSE_SERVER");
    if (!servers.isEmpty()) {
        // PULSE_SERVER may list several servers separated by spaces, and the first alone counts
        // here: "unix:/tmp/p tcp:host" gives /tmp/p, while "tcp:host" gives an empty path, which
        // leaves the socket watch off.
        const QString first = servers.split(u' ', Qt::SkipEmptyParts).value(0);
        if (first.startsWith(u"unix:")) {
            return first.mid(5);
        }
        return first.startsWith(u'/') ? first : QString();
    }
    QString runtime = qEnvironmentVariable("PULSE_RUNTIME_PATH");
    if (runtime.isEmpty() && qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        runtime = qEnvironmentVariable("XDG_RUNTIME_DIR") + u"/pulse";
    }
    return runtime.isEmpty() ? QString() : runtime + u"/native";
}

} // namespace

PulseAudioConnection::PulseAudioConnection(
    RetryBackoff reconnects, pa_subscription_mask_t events, QString purpose, Handlers handlers)
    : events_(events),
      purpose_(std::move(purpose)),
      handlers_(std::move(handlers)),
      mainloop_(pa_glib_mainloop_new(nullptr)),
      reconnects_(reconnects),
      socket_(serverSocket())
{
    reconnectTimer_.setSingleShot(true);
    QObject::connect(&reconnectTimer_, &QTimer::timeout, [this] { open(); });
    QObject::connect(&socketFolder_, &QFileSystemWatcher::directoryChanged, [this] { socketFolderChanged(); });
}

PulseAudioConnection::~PulseAudioConnection()
{
    // The context works through the main loop's API, so it has to go before the loop is freed.
    dropContext();
    pa_glib_mainloop_free(mainloop_);
}

void PulseAudioConnection::open()
{
    dropContext();
    context_ = pa_context_new(pa_glib_mainloop_get_api(mainloop_), "Larkspire");
    ++attempts_;
    pa_context_set_state_callback(context_, &contextStateChanged, this);
    pa_context_set_subscribe_callback(context_, &eventReceived, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        dropContext();
        scheduleReconnect();
    }
}

void PulseAudioConnection::close()
{
    reconnectTimer_.stop();
    dropContext();
}

void PulseAudioConnection::retryNow()
{
    if (!reconnectTimer_.isActive()) {
        return;
    }
    reconnectTimer_.stop();
    open();
}

void PulseAudioConnection::scheduleReconnect()
{
    // The delay is taken as seconds: 1.5 becomes 1500 ms.
    reconnectTimer_.start(std::chrono::milliseconds(std::llround(reconnects_.nextDelay() * 1000)));
    watchSocket();
}

void PulseAudioConnection::watchSocket()
{
    const QString folder = QFileInfo(socket_).path();
    // A folder that does not exist yet cannot be watched; each later scheduleReconnect() tries
    // again, and adds nothing once a folder is watched.
    if (!socket_.isEmpty() && socketFolder_.directories().isEmpty() && QFileInfo(folder).isDir()) {
        socketFolder_.addPath(folder);
    }
}

void PulseAudioConnection::socketFolderChanged()
{
    // The folder also changes for other files and when the socket is removed, so a try needs both
    // the socket present and a wait running. An attempt already on its way is left alone.
    if (!reconnectTimer_.isActive() || !QFileInfo(socket_).exists()) {
        return;
    }
    // A server that has just made its socket may not listen yet: should this
    // try fail, the next comes after the shortest wait.
    reconnects_.reset();
    retryNow();
}

void PulseAudioConnection::dropContext()
{
    if (context_ == nullptr) {
        return;
    }
    // Disconnecting moves the context to its terminated state. With the callback still set, that
    // would schedule a reconnect out of close() or the destructor, so the callbacks are cleared
    // first.
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_set_subscribe_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
    isReady_ = false;
}

void PulseAudioConnection::contextStateChanged(pa_context* context, void* self)
{
    PulseAudioConnection& connection = *static_cast<PulseAudioConnection*>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        connection.isReady_ = true;
        connection.hasLoggedUnavailable_ = false;
        connection.reconnects_.reset();
        // The watch serves only the wait. Emptying it also lets watchSocket() add the folder
        // afresh after the next loss.
        if (!connection.socketFolder_.directories().isEmpty()) {
            connection.socketFolder_.removePaths(connection.socketFolder_.directories());
        }
        qCInfo(lcPulseConnection).noquote() << "connected to the sound server for" << connection.purpose_;
        pa_operation_unref(pa_context_subscribe(context, connection.events_, nullptr, nullptr));
        connection.handlers_.ready();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        if (!connection.hasLoggedUnavailable_) {
            connection.hasLoggedUnavailable_ = true;
            qCWarning(lcPulseConnection).noquote().nospace()
                << "no sound server for " << connection.purpose_ << ": " << pa_strerror(pa_context_errno(context))
                << " - trying again, less often the longer it stays away";
        }
        // The context cannot be dropped inside its own callback. Its attempt,
        // not its address, tells whether it is still the current one: a context
        // made meanwhile may well sit where the freed one was.
        QTimer::singleShot(0, &connection.reconnectTimer_, [&connection, attempt = connection.attempts_] {
            // The timer member is the receiver of this call, so a connection destroyed before it
            // runs takes the call with it. If close() came first, the count still matches but
            // dropContext() finds no context and returns.
            if (connection.attempts_ == attempt) {
                connection.dropContext();
            }
        });
        // Cleared before lost() runs, so the owner already finds isReady() false, although
        // context() stays set until the deferred drop.
        connection.isReady_ = false;
        connection.scheduleReconnect();
        connection.handlers_.lost();
        break;
    default:
        break;
    }
}

void PulseAudioConnection::eventReceived(pa_context*, pa_subscription_event_type type, uint32_t index, void* self)
{
    static_cast<PulseAudioConnection*>(self)->handlers_.event(type, index);
}

} // namespace larkspire
