#pragma once

// The sound server's microphones from the sound-server module, loaded on the
// first start rather than at start-up: libpulse costs the program a dozen
// libraries and a part of its start-up. The module loads on a thread of its
// own once start-up is over (AfterStartUp), and the main thread then makes
// the mirror and starts it if it is still wanted. Before that, and without the
// module, there are no devices and no recorders, and nothing can be written.
// A restore asked for before that loads the module at once, since its answer
// is needed then. Main thread only.

#include "Foundation/RetryBackoff.h"
#include "Foundation/SerialQueue.h"
#include "Platform/AudioInputDevices.h"
#include "Platform/Linux/OnDemandModule.h"
#include "Platform/Linux/SoundServerModuleEntry.h"

#include <memory>

namespace larkspire {

class OnDemandAudioInputDevices final : public AudioInputDevices {
    Q_OBJECT
public:
    // `procRoot`: where process executables are looked up ("/proc").
    explicit OnDemandAudioInputDevices(QString modulePath = soundServerModuleBesideProgram(),
        RetryBackoff reconnects = RetryBackoff(), QString procRoot = QStringLiteral("/proc"),
        QObject* parent = nullptr);
    ~OnDemandAudioInputDevices() override;

    void start() override;
    void stop() override;
    void refresh() override;
    QList<AudioInputDevice> devices() const override;
    QList<AudioInputRecorder> recorders() const override;
    bool setMuted(quint32 device, bool muted) override;
    bool setLevel(quint32 device, double level) override;
    bool restore(const QString& name, std::optional<double> level) override;

    bool isConnected() const { return inputs_ && inputs_->isConnected(); }
    bool isReading() const { return inputs_ && inputs_->isReading(); }
    // Whether the module's mirror is made.
    bool isLoaded() const { return inputs_ != nullptr; }

private:
    using MakeInputs = decltype(&larkspire_make_sound_server_inputs);

    MakeInputs makeEntry();
    void loadBesideTheMainThread();
    // Makes the mirror once, and starts it while a start is wanted.
    void makeInputs(MakeInputs make);

    OnDemandModule module_;
    RetryBackoff reconnects_;
    QString procRoot_;
    bool isStartWanted_ = false;
    std::unique_ptr<SoundServerInputs> inputs_;
    // Made by the first start; joined before the module and the mirror go.
    std::unique_ptr<SerialQueue> loader_;
};

} // namespace larkspire
