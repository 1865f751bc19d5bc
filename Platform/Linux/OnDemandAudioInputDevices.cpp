/*
 * Stands in for the sound server's inputs until their module is loaded, then forwards each call to
 * the real mirror. start() has the module's entry looked up on a queue of its own, and the result
 * is posted back to the main thread, where makeInputs() builds the mirror. restore() may get there
 * first by loading on the calling thread. isStartWanted_ carries the latest start or stop across
 * the wait.
 */
#include "Platform/Linux/OnDemandAudioInputDevices.h"

#include "Foundation/AfterStartUp.h"
#include "Foundation/MainThread.h"

namespace larkspire {

OnDemandAudioInputDevices::OnDemandAudioInputDevices(
    QString modulePath, RetryBackoff reconnects, QString procRoot, QObject* parent)
    : AudioInputDevices(parent), module_(std::move(modulePath)), reconnects_(reconnects), procRoot_(std::move(procRoot))
{
}

OnDemandAudioInputDevices::~OnDemandAudioInputDevices() = default;

OnDemandAudioInputDevices::MakeInputs OnDemandAudioInputDevices::makeEntry()
{
    return reinterpret_cast<MakeInputs>(module_.entry("larkspire_make_sound_server_inputs"));
}

void OnDemandAudioInputDevices::loadBesideTheMainThread()
{
    // The queue is kept even when the module cannot be loaded, so further starts do not queue
    // another attempt.
    if (loader_) {
        return;
    }
    loader_ = std::make_unique<SerialQueue>(QStringLiteral("com.larkspire.soundserver.inputs.module"));
    AfterStartUp::run(this, [this] {
        loader_->async([this] {
            if (MakeInputs make = makeEntry()) {
                // The mirror lives on the main loop.
                postToMainThread(this, [this, make] { makeInputs(make); });
            }
        });
    });
}

void OnDemandAudioInputDevices::makeInputs(MakeInputs make)
{
    // restore() may have made the mirror while the queued load was under way. A second one would
    // replace it and lose its state.
    if (inputs_) {
        return;
    }
    inputs_.reset(make(reconnects_, procRoot_, [this] { Q_EMIT changed(); }));
    // A stop() that came during the load has cleared this, and the mirror is then made but left
    // idle.
    if (isStartWanted_) {
        inputs_->start();
    }
}

void OnDemandAudioInputDevices::start()
{
    isStartWanted_ = true;
    if (inputs_) {
        inputs_->start();
    } else {
        loadBesideTheMainThread();
    }
}

void OnDemandAudioInputDevices::stop()
{
    isStartWanted_ = false;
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
    if (!inputs_) {
        if (MakeInputs make = makeEntry()) {
            makeInputs(make);
        }
    }
    return inputs_ && inputs_->restore(name, level);
}

} // namespace larkspire
