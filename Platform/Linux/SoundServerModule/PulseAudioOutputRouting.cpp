/*
 * Lists the server's outputs and switches the default one, blocking the caller until the server
 * answers or the time is up. Each public request makes a PulseAudioSession with a main loop of its
 * own, reads the server's state through it and drops it on return, so nothing is kept between
 * calls. The callbacks write into local variables of the waiting function, which is why an
 * operation must have ended or been cancelled before that function returns. Route ids are the
 * sink's index plus one, so 0 stands for no route.
 */
#include "Platform/Linux/SoundServerModule/PulseAudioOutputRouting.h"

#include "Foundation/Logging.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>

#include <algorithm>

namespace larkspire {

LARKSPIRE_LOGGER(lcPulseRouting, "larkspire.platform.pulseaudio")

namespace {

// Holds copies, because the strings in a pa_sink_info last only as long as the callback that
// receives it.
struct Sink {
    uint32_t index = 0;
    QByteArray name;
    QString description;
    QString bus;
    QString formFactor;
    QString activePort;
};

// One connection to the server on a main loop of its own, run until a request
// is answered or the time is up.
class PulseAudioSession {
public:
    PulseAudioSession() : mainloop_(pa_mainloop_new())
    {
        // Started before connecting, so the time spent connecting and all later waits of this
        // session share a single requestTimeoutMs.
        timer_.start();
        context_ = pa_context_new(pa_mainloop_get_api(mainloop_), "Larkspire");
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            return;
        }
        // The loop also stops when the context fails, and runUntil() then returns true, so the
        // state is checked once more for being ready.
        isReady_ = runUntil([this] {
            const pa_context_state_t state = pa_context_get_state(context_);
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        }) && pa_context_get_state(context_) == PA_CONTEXT_READY;
        if (!isReady_) {
            qCInfo(lcPulseRouting) << "no sound server:" << pa_strerror(pa_context_errno(context_));
        }
    }
    ~PulseAudioSession()
    {
        // The context goes before the loop, whose API it uses.
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        pa_mainloop_free(mainloop_);
    }
    PulseAudioSession(const PulseAudioSession&) = delete;
    PulseAudioSession& operator=(const PulseAudioSession&) = delete;

    bool isReady() const { return isReady_; }
    pa_context* context() const { return context_; }

    // Runs the loop until `done` holds; false when the time ran out first.
    template <typename Done> bool runUntil(Done done)
    {
        // The condition is tested before the time, so an answer that has already come counts even
        // when the time has just run out.
        while (!done()) {
            const qint64 left = PulseAudioOutputRouting::requestTimeoutMs - timer_.elapsed();
            // One turn of the loop consists of prepare, poll and dispatch, in this order. The
            // timeout is in microseconds: with 250 ms left, poll sleeps for at most 250000, so a
            // silent server cannot hold the caller longer.
            if (left <= 0 || pa_mainloop_prepare(mainloop_, int(left) * 1000) < 0 || pa_mainloop_poll(mainloop_) < 0
                || pa_mainloop_dispatch(mainloop_) < 0) {
                return false;
            }
        }
        return true;
    }
    // Waits for an operation to end; false when it did not in time.
    bool wait(pa_operation* operation)
    {
        if (!operation) {
            return false;
        }
        const bool done = runUntil([operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; });
        // After a timeout the callback still points at the caller's local variables; cancelling
        // keeps it from writing there later. For an operation that has ended this changes nothing.
        pa_operation_cancel(operation);
        pa_operation_unref(operation);
        return done;
    }

private:
    pa_mainloop* mainloop_;
    pa_context* context_ = nullptr;
    QElapsedTimer timer_;
    bool isReady_ = false;
};

struct ServerState {
    QByteArray defaultSink;
    std::vector<Sink> sinks;
    bool hasDefault = false;
};

QString property(const pa_proplist* properties, const char* key)
{
    const char* value = pa_proplist_gets(properties, key);
    return value ? QString::fromUtf8(value) : QString();
}

// Sends the two queries one after the other, so the second has only the time the first left over.
// The list of sinks is required; without the server info the list is still returned, only with no
// default marked.
std::optional<ServerState> readServer(PulseAudioSession& session)
{
    ServerState state;
    const bool hasInfo = session.wait(pa_context_get_server_info(
        session.context(),
        [](pa_context*, const pa_server_info* info, void* target) {
            auto* read = static_cast<ServerState*>(target);
            if (info && info->default_sink_name) {
                read->defaultSink = info->default_sink_name;
                read->hasDefault = true;
            }
        },
        &state));
    const bool hasSinks = session.wait(pa_context_get_sink_info_list(
        session.context(),
        [](pa_context*, const pa_sink_info* info, int eol, void* target) {
            // The callback runs once for each sink and a last time with `eol` set and no sink.
            if (eol != 0 || !info) {
                return;
            }
            Sink sink;
            sink.index = info->index;
            sink.name = info->name ? QByteArray(info->name) : QByteArray();
            sink.description = info->description ? QString::fromUtf8(info->description) : QString();
            sink.bus = property(info->proplist, "device.bus");
            sink.formFactor = property(info->proplist, "device.form_factor");
            sink.activePort
                = info->active_port && info->active_port->name ? QString::fromUtf8(info->active_port->name) : QString();
            static_cast<ServerState*>(target)->sinks.push_back(std::move(sink));
        },
        &state));
    if (!hasSinks) {
        qCWarning(lcPulseRouting) << "the sound server did not list its outputs in time";
        return std::nullopt;
    }
    if (!hasInfo) {
        state.hasDefault = false;
    }
    return state;
}

} // namespace

// Gives the kind of connection as a four-character code, or 0 when nothing matches. The port is
// looked at before the bus, because an HDMI output usually sits on a PCI sound card: bus "pci"
// with port "hdmi-output-0" gives "hdmi", not "bltn".
quint32 PulseAudioOutputRouting::transportType(const QString& bus, const QString& formFactor, const QString& activePort)
{
    const QString port = activePort.toLower();
    if (port.contains(u"hdmi")) {
        return transportCode("hdmi");
    }
    if (port.contains(u"displayport")) {
        return transportCode("dprt");
    }
    if (bus == u"bluetooth") {
        return transportCode("blue");
    }
    if (bus == u"usb") {
        return transportCode("usb ");
    }
    if (bus == u"thunderbolt") {
        return transportCode("thun");
    }
    if (bus == u"pci" || bus == u"isa" || formFactor == u"internal") {
        return transportCode("bltn");
    }
    return 0;
}

void PulseAudioOutputRouting::sortRoutes(QList<AudioOutputRoute>& routes)
{
    // The current route comes first, the others by name without regard to case; routes that
    // compare equal keep the server's order.
    std::stable_sort(routes.begin(), routes.end(), [](const AudioOutputRoute& a, const AudioOutputRoute& b) {
        if (a.isCurrent != b.isCurrent) {
            return a.isCurrent;
        }
        return QString::localeAwareCompare(a.name.toCaseFolded(), b.name.toCaseFolded()) < 0;
    });
}

QList<AudioOutputRoute> PulseAudioOutputRouting::availableRoutes()
{
    PulseAudioSession session;
    const std::optional<ServerState> state = session.isReady() ? readServer(session) : std::nullopt;
    if (!state) {
        return {};
    }
    QList<AudioOutputRoute> routes;
    for (const Sink& sink : state->sinks) {
        const QString name = sink.description.trimmed();
        // An output without a description has nothing to show in a list. An invalid index would
        // wrap around to id 0, which setCurrentRoute() refuses.
        if (name.isEmpty() || sink.index == PA_INVALID_INDEX) {
            continue;
        }
        // A sink counts as current only if the server named a default, so that a missing default
        // is not compared with a sink's name.
        routes.append({sink.index + 1, name, transportType(sink.bus, sink.formFactor, sink.activePort),
            state->hasDefault && sink.name == state->defaultSink});
    }
    sortRoutes(routes);
    return routes;
}

// Reads the sinks afresh, since the id comes from an earlier session and its sink may be gone by
// now. The server takes the new default by name, so the id has to be turned back into one: id 3
// looks for index 2.
bool PulseAudioOutputRouting::setCurrentRoute(quint32 id)
{
    if (id == 0) {
        return false;
    }
    PulseAudioSession session;
    const std::optional<ServerState> state = session.isReady() ? readServer(session) : std::nullopt;
    if (!state) {
        return false;
    }
    const auto sink = std::find_if(
        state->sinks.begin(), state->sinks.end(), [id](const Sink& candidate) { return candidate.index + 1 == id; });
    if (sink == state->sinks.end() || sink->name.isEmpty()) {
        return false;
    }
    int succeeded = 0;
    const bool answered = session.wait(pa_context_set_default_sink(
        session.context(), sink->name.constData(),
        [](pa_context*, int success, void* target) { *static_cast<int*>(target) = success; }, &succeeded));
    // Both are needed: the operation may end with the server's refusal, or without the callback
    // having run, and `succeeded` is then still 0.
    if (!answered || !succeeded) {
        qCWarning(lcPulseRouting) << "the sound server did not switch its output";
        return false;
    }
    return true;
}

} // namespace larkspire
