#include "Platform/Linux/OnDemandAudioOutputControl.h"

namespace larkspire {

OnDemandAudioOutputControl::OnDemandAudioOutputControl(QString modulePath, RetryBackoff reconnects, QObject* parent)
    : AudioOutputControl(parent), module_(std::move(modulePath)), reconnects_(reconnects)
{
}

OnDemandAudioOutputControl::~OnDemandAudioOutputControl() = default;

SoundServerOutput* OnDemandAudioOutputControl::output() const
{
    if (!isResolved_) {
        isResolved_ = true;
        auto* make = reinterpret_cast<decltype(&larkspire_make_sound_server_output)>(
            module_.entry("larkspire_make_sound_server_output"));
        if (make != nullptr) {
            // A first reading starts the connection; what it brings is announced as the signals say.
            auto* self = const_cast<OnDemandAudioOutputControl*>(this);
            output_.reset(make(reconnects_,
                {.levelChanged = [self] { Q_EMIT self->levelChanged(); },
                    .defaultOutputChanged = [self] { Q_EMIT self->defaultOutputChanged(); }}));
        }
    }
    return output_.get();
}

AudioOutputControl::State OnDemandAudioOutputControl::state() const
{
    const SoundServerOutput* connected = output();
    return connected != nullptr ? connected->state() : State();
}

void OnDemandAudioOutputControl::setVolume(double volume)
{
    if (SoundServerOutput* connected = output()) {
        connected->setVolume(volume);
    }
}

void OnDemandAudioOutputControl::setMuted(bool muted)
{
    if (SoundServerOutput* connected = output()) {
        connected->setMuted(muted);
    }
}

bool OnDemandAudioOutputControl::isConnected() const
{
    const SoundServerOutput* connected = output();
    return connected != nullptr && connected->isConnected();
}

} // namespace larkspire
