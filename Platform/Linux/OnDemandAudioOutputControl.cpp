/*
 * Forwards volume and mute to the sound server's output once its module is loaded. Every access
 * goes through output(), whose first call queues the load and returns null, so reads give an empty
 * state and writes are dropped until the output is made. The entry is looked up on the loader's
 * thread, while makeOutput() runs on the main thread. From then on the output's callbacks are
 * passed on as this object's signals.
 */
#include "Platform/Linux/OnDemandAudioOutputControl.h"

#include "Foundation/AfterStartUp.h"
#include "Foundation/MainThread.h"

namespace larkspire {

OnDemandAudioOutputControl::OnDemandAudioOutputControl(QString modulePath, RetryBackoff reconnects, QObject* parent)
    : AudioOutputControl(parent), module_(std::move(modulePath)), reconnects_(reconnects)
{
}

OnDemandAudioOutputControl::~OnDemandAudioOutputControl() = default;

SoundServerOutput* OnDemandAudioOutputControl::output() const
{
    // loader_ also marks that a load was asked for. It stays set when the module is missing, so
    // the load is queued at most once and makeOutput() needs no guard of its own.
    if (!output_ && !loader_) {
        loader_ = std::make_unique<SerialQueue>(QStringLiteral("com.larkspire.soundserver.module"));
        AfterStartUp::run(this, [this] {
            loader_->async([this] {
                auto* make = reinterpret_cast<MakeOutput>(module_.entry("larkspire_make_sound_server_output"));
                if (make != nullptr) {
                    // The connection lives on the main loop.
                    postToMainThread(
                        this, [this, make] { const_cast<OnDemandAudioOutputControl*>(this)->makeOutput(make); });
                }
            });
        });
    }
    return output_.get();
}

void OnDemandAudioOutputControl::makeOutput(MakeOutput make)
{
    output_.reset(make(reconnects_,
        {.levelChanged = [this] { Q_EMIT levelChanged(); },
            .defaultOutputChanged = [this] { Q_EMIT defaultOutputChanged(); }}));
}

AudioOutputControl::State OnDemandAudioOutputControl::state() const
{
    const SoundServerOutput* connected = output();
    return connected != nullptr ? connected->state() : State();
}

void OnDemandAudioOutputControl::setVolume(double volume)
{
    // A volume set before the output exists is not remembered, but the call still starts the load.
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
