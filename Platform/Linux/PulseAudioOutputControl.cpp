/*
 * Follows the default output of the sound server and writes its volume and mute through
 * asynchronous libpulse calls, whose callbacks get this object as their user pointer. A ready
 * context subscribes to events and asks for the server info, which names the default sink, whose
 * info then fills state_. Later events re-enter that chain at the server or the sink step. Writes
 * change state_ at once and are counted in pendingWrites_; sink answers are ignored until the
 * count is back at zero, when the sink is read again. A lost context clears the state and is
 * replaced after a delay.
 */
#include "Platform/Linux/PulseAudioOutputControl.h"

#include "Foundation/Logging.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace larkspire {

LARKSPIRE_LOGGER(lcPulse, "larkspire.platform.audio")

namespace {

PulseAudioOutputControl* owner(void* self)
{
    return static_cast<PulseAudioOutputControl*>(self);
}

} // namespace

PulseAudioOutputControl::PulseAudioOutputControl(RetryBackoff reconnects, QObject* parent)
    : AudioOutputControl(parent), reconnects_(reconnects)
{
    mainloop_ = pa_glib_mainloop_new(nullptr);
    reconnectTimer_.setSingleShot(true);
    connect(&reconnectTimer_, &QTimer::timeout, this, [this] { connectToServer(); });
    connectToServer();
}

PulseAudioOutputControl::~PulseAudioOutputControl()
{
    // The context works through the main loop's API, so it has to go before the loop is freed.
    dropContext();
    pa_glib_mainloop_free(mainloop_);
}

void PulseAudioOutputControl::connectToServer()
{
    dropContext();
    context_ = pa_context_new(pa_glib_mainloop_get_api(mainloop_), "Larkspire");
    pa_context_set_state_callback(context_, &contextStateChanged, this);
    pa_context_set_subscribe_callback(context_, &eventReceived, this);
    // NOAUTOSPAWN keeps libpulse from starting a server of its own.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        dropContext();
        scheduleReconnect();
    }
}

void PulseAudioOutputControl::scheduleReconnect()
{
    // nextDelay() is taken as seconds: 1.5 becomes 1500 ms. Starting the timer again replaces a
    // wait still running.
    reconnectTimer_.start(std::chrono::milliseconds(std::llround(reconnects_.nextDelay() * 1000)));
}

void PulseAudioOutputControl::dropContext()
{
    if (context_ == nullptr) {
        return;
    }
    // The callbacks come off first, because disconnecting moves the context to TERMINATED, which
    // would otherwise enter contextStateChanged() and schedule another reconnect.
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_set_subscribe_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
    isReady_ = false;
    // A count left over from the old context would make sinkInfoReceived() ignore the new
    // connection's answers.
    pendingWrites_ = 0;
}

void PulseAudioOutputControl::contextStateChanged(pa_context* context, void* self)
{
    PulseAudioOutputControl& control = *owner(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        control.isReady_ = true;
        // Rearms the warning, so each outage is logged once however many attempts fail.
        control.hasLoggedUnavailable_ = false;
        control.reconnects_.reset();
        qCInfo(lcPulse) << "connected to the sound server";
        pa_operation_unref(pa_context_subscribe(context,
            pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER), nullptr, nullptr));
        control.requestServerInfo();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED: {
        if (!control.hasLoggedUnavailable_) {
            control.hasLoggedUnavailable_ = true;
            qCWarning(lcPulse) << "no sound server:" << pa_strerror(pa_context_errno(context))
                               << "- trying again, less often the longer it stays away";
        }
        const bool hadOutput = control.state_.hasOutput;
        // The context cannot be dropped inside its own callback.
        QTimer::singleShot(0, &control, [&control] { control.dropContext(); });
        // The context lives on until the timer above runs, so this flag stops setVolume() and
        // setMuted() from using it meanwhile.
        control.isReady_ = false;
        control.state_ = {};
        control.defaultSinkName_.clear();
        control.scheduleReconnect();
        if (hadOutput) {
            Q_EMIT control.defaultOutputChanged();
        }
        break;
    }
    default:
        break;
    }
}

void PulseAudioOutputControl::requestServerInfo()
{
    pa_operation_unref(pa_context_get_server_info(context_, &serverInfoReceived, this));
}

void PulseAudioOutputControl::serverInfoReceived(pa_context*, const pa_server_info* info, void* self)
{
    PulseAudioOutputControl& control = *owner(self);
    const QByteArray name = info != nullptr && info->default_sink_name != nullptr ? info->default_sink_name : "";
    if (name == control.defaultSinkName_ && control.state_.hasOutput) {
        return;
    }
    control.defaultSinkName_ = name;
    control.requestSinkInfo();
}

void PulseAudioOutputControl::requestSinkInfo()
{
    if (defaultSinkName_.isEmpty()) {
        const bool hadOutput = state_.hasOutput;
        state_ = {};
        if (hadOutput) {
            Q_EMIT defaultOutputChanged();
        }
        return;
    }
    pa_operation_unref(
        pa_context_get_sink_info_by_name(context_, defaultSinkName_.constData(), &sinkInfoReceived, this));
}

void PulseAudioOutputControl::sinkInfoReceived(pa_context*, const pa_sink_info* info, int eol, void* self)
{
    PulseAudioOutputControl& control = *owner(self);
    // The list ends with a call whose eol is not zero and that carries no sink. An answer that
    // crosses a pending write would put the old level back, and one for an earlier default sink is
    // out of date.
    if (eol != 0 || info == nullptr || control.pendingWrites_ > 0 || control.defaultSinkName_ != info->name) {
        return;
    }
    const bool isNewOutput = !control.state_.hasOutput || control.sinkIndex_ != info->index;
    const State before = control.state_;
    control.sinkIndex_ = info->index;
    control.channels_ = info->volume;
    control.state_ = {.hasOutput = true,
        .volume = double(pa_cvolume_max(&info->volume)) / double(PA_VOLUME_NORM),
        .isMuted = info->mute != 0,
        .name = QString::fromUtf8(info->description != nullptr ? info->description : info->name)};
    // defaultOutputChanged() stands for the level too, so only one of the two signals is sent; a
    // changed description alone sends neither.
    if (isNewOutput) {
        Q_EMIT control.defaultOutputChanged();
    } else if (before.volume != control.state_.volume || before.isMuted != control.state_.isMuted) {
        Q_EMIT control.levelChanged();
    }
}

void PulseAudioOutputControl::eventReceived(pa_context*, pa_subscription_event_type type, uint32_t index, void* self)
{
    PulseAudioOutputControl& control = *owner(self);
    const int facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
        control.requestServerInfo();
    } else if (facility == PA_SUBSCRIPTION_EVENT_SINK && control.state_.hasOutput && index == control.sinkIndex_) {
        control.requestSinkInfo();
    }
}

void PulseAudioOutputControl::setVolume(double volume)
{
    if (!isReady_ || !state_.hasOutput) {
        return;
    }
    const auto target
        = pa_volume_t(std::clamp(std::lround(std::max(volume, 0.0) * PA_VOLUME_NORM), 0L, long(PA_VOLUME_MAX)));
    // Scaling keeps the balance: channels at 65536 and 32768 with a volume of 0.5 become 32768 and
    // 16384. With all channels at zero there is no ratio to keep, so each gets the target.
    if (pa_cvolume_max(&channels_) > PA_VOLUME_MUTED) {
        pa_cvolume_scale(&channels_, target);
    } else {
        pa_cvolume_set(&channels_, std::max<unsigned>(channels_.channels, 1), target);
    }
    // No signal is sent for a write made here; the reading after writeDone() sends levelChanged()
    // only if the server settled on another level.
    state_.volume = double(pa_cvolume_max(&channels_)) / double(PA_VOLUME_NORM);
    ++pendingWrites_;
    pa_operation_unref(pa_context_set_sink_volume_by_index(context_, sinkIndex_, &channels_, &writeDone, this));
}

void PulseAudioOutputControl::setMuted(bool muted)
{
    if (!isReady_ || !state_.hasOutput) {
        return;
    }
    state_.isMuted = muted;
    ++pendingWrites_;
    pa_operation_unref(pa_context_set_sink_mute_by_index(context_, sinkIndex_, muted ? 1 : 0, &writeDone, this));
}

void PulseAudioOutputControl::writeDone(pa_context*, int success, void* self)
{
    PulseAudioOutputControl& control = *owner(self);
    if (success == 0) {
        qCWarning(lcPulse) << "the sound server refused a volume change";
    }
    control.pendingWrites_ = std::max(control.pendingWrites_ - 1, 0);
    // This reading also corrects state_ after a refused write, since the new value was stored
    // there ahead of the answer.
    if (control.pendingWrites_ == 0) {
        control.requestSinkInfo();
    }
}

} // namespace larkspire
