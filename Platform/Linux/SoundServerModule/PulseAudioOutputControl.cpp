/*
 * Follows the default sink in two steps: the server info gives its name, and a query by that name
 * gives its index, volume and mute state. Server events start at the first step, events of the
 * mirrored sink at the second. Setters change the mirror at once and count their writes in
 * pendingWrites_; while that is above zero, sink answers are discarded, and the last confirmed
 * write asks for the sink again. Listeners hear of changes found in the server's answers or of the
 * output going away, not of the setters' own updates.
 */
#include "Platform/Linux/SoundServerModule/PulseAudioOutputControl.h"

#include "Foundation/Logging.h"

#include <algorithm>
#include <cmath>

namespace larkspire {

LARKSPIRE_LOGGER(lcPulse, "larkspire.platform.audio")

namespace {

PulseAudioOutputControl* owner(void* self)
{
    return static_cast<PulseAudioOutputControl*>(self);
}

} // namespace

PulseAudioOutputControl::PulseAudioOutputControl(RetryBackoff reconnects, Handlers handlers)
    : handlers_(std::move(handlers)),
      connection_(reconnects, pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER),
          QStringLiteral("the volume"),
          {.ready = [this] { requestServerInfo(); },
              .lost = [this] { forgetOutput(); },
              .event = [this](pa_subscription_event_type type, uint32_t index) { eventReceived(type, index); }})
{
    // Opened in the constructor's body, when all members exist, since the handlers reach into this
    // object.
    connection_.open();
}

PulseAudioOutputControl::~PulseAudioOutputControl() = default;

void PulseAudioOutputControl::forgetOutput()
{
    const bool hadOutput = state_.hasOutput;
    // Writes sent over the lost connection will not be confirmed any more. A count left above zero
    // would make sinkInfoReceived() discard the answers of the next connection.
    pendingWrites_ = 0;
    state_ = {};
    defaultSinkName_.clear();
    if (hadOutput) {
        handlers_.defaultOutputChanged();
    }
}

void PulseAudioOutputControl::requestServerInfo()
{
    pa_operation_unref(pa_context_get_server_info(connection_.context(), &serverInfoReceived, this));
}

void PulseAudioOutputControl::serverInfoReceived(pa_context*, const pa_server_info* info, void* self)
{
    PulseAudioOutputControl& control = *owner(self);
    const QByteArray name = info != nullptr && info->default_sink_name != nullptr ? info->default_sink_name : "";
    // The same default sink is already mirrored, and its own events keep it current. After a loss
    // hasOutput is false, so the sink is read again even if its name is unchanged.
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
            handlers_.defaultOutputChanged();
        }
        return;
    }
    pa_operation_unref(
        pa_context_get_sink_info_by_name(connection_.context(), defaultSinkName_.constData(), &sinkInfoReceived, this));
}

void PulseAudioOutputControl::sinkInfoReceived(pa_context*, const pa_sink_info* info, int eol, void* self)
{
    PulseAudioOutputControl& control = *owner(self);
    // Besides the end of the list, this drops answers that are older than a write on its way, and
    // answers for a sink that stopped being the default after the query was sent.
    if (eol != 0 || info == nullptr || control.pendingWrites_ > 0 || control.defaultSinkName_ != info->name) {
        return;
    }
    // A sink created anew can carry the old name, so the index decides whether this is another
    // output.
    const bool isNewOutput = !control.state_.hasOutput || control.sinkIndex_ != info->index;
    const AudioOutputControl::State before = control.state_;
    control.sinkIndex_ = info->index;
    control.channels_ = info->volume;
    control.state_ = {.hasOutput = true,
        .volume = double(pa_cvolume_max(&info->volume)) / double(PA_VOLUME_NORM),
        .isMuted = info->mute != 0,
        .name = QString::fromUtf8(info->description != nullptr ? info->description : info->name)};
    // A new output is reported once, without a separate level change. For a known one, a mere
    // change of description updates the mirror silently.
    if (isNewOutput) {
        control.handlers_.defaultOutputChanged();
    } else if (before.volume != control.state_.volume || before.isMuted != control.state_.isMuted) {
        control.handlers_.levelChanged();
    }
}

void PulseAudioOutputControl::eventReceived(pa_subscription_event_type type, uint32_t index)
{
    // The event type packs the kind of object together with what happened to it; the mask leaves
    // the kind.
    const int facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
        requestServerInfo();
    } else if (facility == PA_SUBSCRIPTION_EVENT_SINK && state_.hasOutput && index == sinkIndex_) {
        requestSinkInfo();
    }
}

void PulseAudioOutputControl::setVolume(double volume)
{
    if (!connection_.isReady() || !state_.hasOutput) {
        // A key while the connection waits to join again: the next one finds it made.
        connection_.retryNow();
        return;
    }
    // Levels above 1.0 are let through up to the server's maximum; 0.5 becomes half of
    // PA_VOLUME_NORM.
    const auto target
        = pa_volume_t(std::clamp(std::lround(std::max(volume, 0.0) * PA_VOLUME_NORM), 0L, long(PA_VOLUME_MAX)));
    // Scaling puts the loudest channel at the target and the others in proportion: channels at 50%
    // and 100% set to 0.5 become 25% and 50%. Silent channels have no proportion, so all of them
    // get the target.
    if (pa_cvolume_max(&channels_) > PA_VOLUME_MUTED) {
        pa_cvolume_scale(&channels_, target);
    } else {
        pa_cvolume_set(&channels_, std::max<unsigned>(channels_.channels, 1), target);
    }
    // Uses the loudest channel as sinkInfoReceived() does, so a reading that confirms the write
    // compares equal and calls no handler.
    state_.volume = double(pa_cvolume_max(&channels_)) / double(PA_VOLUME_NORM);
    ++pendingWrites_;
    pa_operation_unref(
        pa_context_set_sink_volume_by_index(connection_.context(), sinkIndex_, &channels_, &writeDone, this));
}

void PulseAudioOutputControl::setMuted(bool muted)
{
    if (!connection_.isReady() || !state_.hasOutput) {
        // A key while the connection waits to join again: the next one finds it made.
        connection_.retryNow();
        return;
    }
    state_.isMuted = muted;
    // Counted before the request goes out and taken back in writeDone(), whether the server
    // accepted the change or not.
    ++pendingWrites_;
    pa_operation_unref(
        pa_context_set_sink_mute_by_index(connection_.context(), sinkIndex_, muted ? 1 : 0, &writeDone, this));
}

void PulseAudioOutputControl::writeDone(pa_context*, int success, void* self)
{
    PulseAudioOutputControl& control = *owner(self);
    if (success == 0) {
        qCWarning(lcPulse) << "the sound server refused a volume change";
    }
    control.pendingWrites_ = std::max(control.pendingWrites_ - 1, 0);
    // With two quick key presses the count goes 2, 1, 0, and only the second confirmation reads
    // the sink, so the mirror does not jump back to the first value in between. After a refused
    // write this reading restores the real state.
    if (control.pendingWrites_ == 0) {
        control.requestSinkInfo();
    }
}

} // namespace larkspire
