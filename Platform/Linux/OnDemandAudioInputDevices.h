#pragma once

// The sound server's microphones from the sound-server module, loaded on the
// first start (or the first restore) rather than at start-up: libpulse costs
// the program a dozen libraries and a part of its start-up. Before that, and
// without the module, there are no devices and no recorders, and nothing can
// be written. Main thread only.

#include "Foundation/RetryBackoff.h"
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

private:
    // The module's mirror, made on the first call; null without the module.
    SoundServerInputs* loaded();

    OnDemandModule module_;
    RetryBackoff reconnects_;
    QString procRoot_;
    bool isResolved_ = false;
    std::unique_ptr<SoundServerInputs> inputs_;
};

} // namespace larkspire
