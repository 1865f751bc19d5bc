/*
 * Sets a PulseAudio source's level, or unmutes it, and blocks until the server answers or time
 * runs out. writeSourceAndWait() runs a main loop of its own on the calling thread, and the
 * callbacks carry the work forward: a ready context sends the request, a level first needs the
 * source read, and the final answer sets isDone. They share one BlockingSourceWrite on the stack,
 * so the context is shut down before the function returns.
 */
#include "Platform/Linux/SoundServerModule/PulseAudioBlockingSourceWrite.h"

#include <QDeadlineTimer>

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>

#include <algorithm>
#include <cmath>

namespace larkspire {

namespace {

struct BlockingSourceWrite {
    QByteArray sourceName;
    std::optional<double> level;
    // Ends the loop on success and failure alike; only isWritten tells them apart.
    bool isDone = false;
    bool isWritten = false;
};

void blockingWriteDone(pa_context*, int success, void* data)
{
    auto* write = static_cast<BlockingSourceWrite*>(data);
    write->isWritten = success != 0;
    write->isDone = true;
}

// The level goes on every channel the source has, so the source is read first.
void blockingSourceRead(pa_context* context, const pa_source_info* info, int eol, void* data)
{
    auto* write = static_cast<BlockingSourceWrite*>(data);
    if (eol != 0) {
        // A positive eol just closes the list, and the write sent for the source is still to be
        // answered. A negative one is an error, after which no answer would come.
        if (eol < 0) {
            write->isDone = true;
        }
        return;
    }
    if (info == nullptr) {
        return;
    }
    pa_cvolume volume = info->volume;
    // level has a value here, as the source is read only when one was given. 0.5 gives 32768, half
    // of PA_VOLUME_NORM, and 1.7 is held to 1.0.
    const auto target = pa_volume_t(std::lround(std::clamp(*write->level, 0.0, 1.0) * PA_VOLUME_NORM));
    pa_cvolume_set(&volume, std::max<unsigned>(volume.channels, 1), target);
    pa_operation* operation = pa_context_set_source_volume_by_name(
        context, write->sourceName.constData(), &volume, &blockingWriteDone, write);
    if (operation == nullptr) {
        write->isDone = true;
        return;
    }
    pa_operation_unref(operation);
}

void blockingContextChanged(pa_context* context, void* data)
{
    auto* write = static_cast<BlockingSourceWrite*>(data);
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) {
        write->isDone = true;
        return;
    }
    if (state != PA_CONTEXT_READY) {
        return;
    }
    // Without a level the source is unmuted, which needs no reading; with one, its mute state is
    // left alone.
    pa_operation* operation = write->level
        ? pa_context_get_source_info_by_name(context, write->sourceName.constData(), &blockingSourceRead, write)
        : pa_context_set_source_mute_by_name(context, write->sourceName.constData(), 0, &blockingWriteDone, write);
    if (operation == nullptr) {
        write->isDone = true;
        return;
    }
    pa_operation_unref(operation);
}

} // namespace

bool writeSourceAndWait(const QByteArray& sourceName, std::optional<double> level, int timeoutMs)
{
    BlockingSourceWrite write {.sourceName = sourceName, .level = level};
    pa_mainloop* loop = pa_mainloop_new();
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "Larkspire");
    if (context == nullptr) {
        pa_mainloop_free(loop);
        return false;
    }
    pa_context_set_state_callback(context, &blockingContextChanged, &write);
    // No server is started just for this write if none is running.
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        const QDeadlineTimer deadline(timeoutMs);
        while (!write.isDone && !deadline.hasExpired()) {
            // Milliseconds become microseconds: 250 left gives 250000. The floor of 0 matters
            // because a negative timeout would make the poll wait without limit.
            if (pa_mainloop_prepare(loop, int(std::max<qint64>(deadline.remainingTime(), 0)) * 1000) < 0
                || pa_mainloop_poll(loop) < 0 || pa_mainloop_dispatch(loop) < 0) {
                break;
            }
        }
    }
    // Disconnecting changes the context's state, which would otherwise call back into
    // blockingContextChanged().
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_disconnect(context);
    pa_context_unref(context);
    pa_mainloop_free(loop);
    // Still false after a timeout, as the server has not confirmed the write.
    return write.isWritten;
}

} // namespace larkspire
