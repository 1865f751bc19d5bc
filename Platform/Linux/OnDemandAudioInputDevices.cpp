#include "Platform/Linux/OnDemandAudioInputDevices.h"

namespace larkspire {

OnDemandAudioInputDevices::OnDemandAudioInputDevices(
    QString modulePath, RetryBackoff reconnects, QString procRoot, QObject* parent)
    : AudioInputDevices(parent), module_(std::move(modulePath)), reconnects_(reconnects), procRoot_(std::move(procRoot))
{
}

OnDemandAudioInputDevices::~OnDemandAudioInputDevices() = default;

SoundServerInputs* OnDemandAudioInputDevices::loaded()
{
    if (!isResolved_) {
        isResolved_ = true;
        auto* make = reinterpret_cast<decltype(&larkspire_make_sound_server_inputs)>(
            module_.entry("larkspire_make_sound_server_inputs"));
        if (make != nullptr) {
            inputs_.reset(make(reconnects_, procRoot_, [this] { Q_EMIT changed(); }));
        }
    }
    return inputs_.get();
}

void OnDemandAudioInputDevices::start()
{
    if (SoundServerInputs* inputs = loaded()) {
        inputs->start();
    }
}

void OnDemandAudioInputDevices::stop()
{
    if (inputs_) {
        inputs_->stop();
    }
}

void OnDemandAudioInputDevices::refresh()
{
    if (inputs_) {
        inputs_->refresh();
    }
}

QList<AudioInputDevice> OnDemandAudioInputDevices::devices() const
{
    return inputs_ ? inputs_->devices() : QList<AudioInputDevice>();
}

QList<AudioInputRecorder> OnDemandAudioInputDevices::recorders() const
{
    return inputs_ ? inputs_->recorders() : QList<AudioInputRecorder>();
}

bool OnDemandAudioInputDevices::setMuted(quint32 device, bool muted)
{
    return inputs_ && inputs_->setMuted(device, muted);
}

bool OnDemandAudioInputDevices::setLevel(quint32 device, double level)
{
    return inputs_ && inputs_->setLevel(device, level);
}

bool OnDemandAudioInputDevices::restore(const QString& name, std::optional<double> level)
{
    // A silencing made in an earlier run may be undone before anything was started in this one.
    SoundServerInputs* inputs = loaded();
    return inputs != nullptr && inputs->restore(name, level);
}

} // namespace larkspire
