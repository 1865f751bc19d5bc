/*
 * Keeps the set of screen-cast nodes in the PipeWire graph and calls a handler when that set or
 * the connection may have changed. start() opens a Connection, whose callbacks run on PipeWire's
 * thread and post node ids to nodeAppeared(), nodeRemoved() and disconnected() on the main thread.
 * Only those methods and stop() change the set, so it needs no lock. Each post carries the
 * generation its connection was opened under, and one that no longer matches generation_ is
 * ignored.
 */
#include "Platform/Linux/ScreenCastModule/PipeWireScreenCastWatch.h"

#include "Foundation/Logging.h"
#include "Foundation/MainThread.h"

#include <pipewire/pipewire.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace larkspire {

namespace {

LARKSPIRE_LOGGER(lcPipeWire, "larkspire.platform.pipewire")

void initializePipeWireOnce()
{
    // call_once keeps a second watch, or a restart of this one, from initializing the library
    // again.
    static std::once_flag initialized;
    std::call_once(initialized, [] { pw_init(nullptr, nullptr); });
}

// A null dictionary or a missing media class counts as no screen cast; strcmp must not be given a
// null string.
bool isScreenCast(const spa_dict* props)
{
    if (props == nullptr) {
        return false;
    }
    const char* mediaClass = spa_dict_lookup(props, PW_KEY_MEDIA_CLASS);
    return mediaClass != nullptr && std::strcmp(mediaClass, "Video/Source") == 0
        && spa_dict_lookup(props, PW_KEY_DEVICE_ID) == nullptr;
}

} // namespace

// PipeWire's loop thread with its connection; its callbacks only post to the main thread.
struct PipeWireScreenCastWatch::Connection {
    PipeWireScreenCastWatch* owner = nullptr;
    // Set by start() before open() and constant afterwards, so the loop thread can read it without
    // a lock.
    quint64 generation = 0;
    pw_thread_loop* loop = nullptr;
    pw_context* context = nullptr;
    pw_core* core = nullptr;
    pw_registry* registry = nullptr;
    // PipeWire links these hooks into its listener lists by address, so a Connection must not move
    // while they are registered.
    spa_hook coreListener {};
    spa_hook registryListener {};

    static void onGlobal(void* data, uint32_t id, uint32_t, const char* type, uint32_t, const spa_dict* props)
    {
        auto* self = static_cast<Connection*>(data);
        if (std::strcmp(type, PW_TYPE_INTERFACE_Node) == 0 && isScreenCast(props)) {
            // The post holds copies of the owner pointer, generation and id, and nothing of this
            // Connection, which may be gone when it runs.
            postToMainThread(self->owner,
                [owner = self->owner, generation = self->generation, id] { owner->nodeAppeared(generation, id); });
        }
    }

    // A removal does not say what kind of object went, so every id is passed on and nodeRemoved()
    // ignores those it never recorded.
    static void onGlobalRemove(void* data, uint32_t id)
    {
        auto* self = static_cast<Connection*>(data);
        postToMainThread(self->owner,
            [owner = self->owner, generation = self->generation, id] { owner->nodeRemoved(generation, id); });
    }

    static void onError(void* data, uint32_t id, int, int res, const char* message)
    {
        auto* self = static_cast<Connection*>(data);
        // Only a broken pipe on the core itself counts as a lost connection; other errors leave
        // the watch as it is.
        if (id == PW_ID_CORE && res == -EPIPE) {
            qCInfo(lcPipeWire) << "the media server went away:" << message;
            postToMainThread(
                self->owner, [owner = self->owner, generation = self->generation] { owner->disconnected(generation); });
        }
    }

    bool open()
    {
        // Static because PipeWire keeps a pointer to the table for as long as the listener is
        // registered.
        static const pw_registry_events registryEvents {
            .version = PW_VERSION_REGISTRY_EVENTS, .global = &onGlobal, .global_remove = &onGlobalRemove};
        // Only errors are listened to; PipeWire adds events to the end of the
        // table from one version to the next, so the rest stay empty by value.
        static const pw_core_events coreEvents = [] {
            pw_core_events events {};
            events.version = PW_VERSION_CORE_EVENTS;
            events.error = &onError;
            return events;
        }();
        loop = pw_thread_loop_new("com.larkspire.screencapture", nullptr);
        if (loop == nullptr) {
            return false;
        }
        context = pw_context_new(pw_thread_loop_get_loop(loop), nullptr, 0);
        if (context == nullptr) {
            return false;
        }
        // Connected before the loop runs: no callback can come while it is being set up.
        core = pw_context_connect(context, nullptr, 0);
        if (core == nullptr) {
            qCInfo(lcPipeWire) << "no media server to connect to:" << std::strerror(errno);
            return false;
        }
        registry = pw_core_get_registry(core, PW_VERSION_REGISTRY, 0);
        if (registry == nullptr) {
            return false;
        }
        // PipeWire's listener macros cast their object in C's way and, in
        // PipeWire before 1.2, yield their result from a GNU statement expression.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wgnu-statement-expression-from-macro-expansion"
#endif
        pw_core_add_listener(core, &coreListener, &coreEvents, this);
        pw_registry_add_listener(registry, &registryListener, &registryEvents, this);
#pragma GCC diagnostic pop
        return pw_thread_loop_start(loop) == 0;
    }

    ~Connection()
    {
        // Stopping waits for the loop thread to end, so no callback can run during the teardown
        // below.
        if (loop != nullptr) {
            pw_thread_loop_stop(loop);
        }
        if (registry != nullptr) {
            spa_hook_remove(&registryListener);
            pw_proxy_destroy(reinterpret_cast<pw_proxy*>(registry));
        }
        if (core != nullptr) {
            spa_hook_remove(&coreListener);
            pw_core_disconnect(core);
        }
        if (context != nullptr) {
            pw_context_destroy(context);
        }
        if (loop != nullptr) {
            pw_thread_loop_destroy(loop);
        }
    }
};

PipeWireScreenCastWatch::PipeWireScreenCastWatch() = default;

PipeWireScreenCastWatch::~PipeWireScreenCastWatch()
{
    // Ends the loop thread while the whole object still exists, since the callbacks name it as the
    // target of their posts.
    connection_.reset();
}

bool PipeWireScreenCastWatch::start()
{
    // After a lost connection this returns false without reconnecting; stop() has to clear
    // connection_ first.
    if (connection_) {
        return isAvailable();
    }
    initializePipeWireOnce();
    ++generation_;
    isDisconnected_ = false;
    auto connection = std::make_unique<Connection>();
    connection->owner = this;
    connection->generation = generation_;
    if (!connection->open()) {
        return false;
    }
    connection_ = std::move(connection);
    return true;
}

void PipeWireScreenCastWatch::stop()
{
    if (!connection_) {
        return;
    }
    // Posts already queued outlive the loop thread: when this goes from 1 to 2, one made under 1
    // is dropped on arrival.
    ++generation_;
    connection_.reset();
    const bool hadCaptures = !captureNodes_.isEmpty();
    captureNodes_.clear();
    // The set is empty by now, so a handler that asks isCapturePresent() gets false.
    if (hadCaptures) {
        capturesMayHaveChanged();
    }
}

void PipeWireScreenCastWatch::nodeAppeared(quint64 generation, quint32 id)
{
    if (generation != generation_) {
        return;
    }
    captureNodes_.insert(id);
    capturesMayHaveChanged();
}

void PipeWireScreenCastWatch::nodeRemoved(quint64 generation, quint32 id)
{
    if (generation == generation_ && captureNodes_.remove(id)) {
        capturesMayHaveChanged();
    }
}

// Keeps connection_ but marks it unavailable. No removals can arrive for the recorded nodes any
// more, so they are cleared here, and the handler is called even if there were none, because
// availability has changed.
void PipeWireScreenCastWatch::disconnected(quint64 generation)
{
    if (generation != generation_) {
        return;
    }
    isDisconnected_ = true;
    captureNodes_.clear();
    capturesMayHaveChanged();
}

void PipeWireScreenCastWatch::capturesMayHaveChanged() const
{
    if (changed_) {
        changed_();
    }
}

} // namespace larkspire
