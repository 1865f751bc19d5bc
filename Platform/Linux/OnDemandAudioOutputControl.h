#pragma once

// The sound server's default output from the sound-server module, loaded and
// connected on the first use (the first reading, write or start of the HUD's
// observation) rather than at start-up: libpulse costs the program a dozen
// libraries and a part of its start-up. Until connected it reads as no output,
// as a connection on its way does. Without the module there is never an
// output. Main thread only.

#include "Foundation/RetryBackoff.h"
#include "Platform/AudioOutputControl.h"
#include "Platform/Linux/OnDemandModule.h"
#include "Platform/Linux/SoundServerModuleEntry.h"

#include <memory>

namespace larkspire {

class OnDemandAudioOutputControl final : public AudioOutputControl {
    Q_OBJECT
public:
    explicit OnDemandAudioOutputControl(QString modulePath = soundServerModuleBesideProgram(),
        RetryBackoff reconnects = RetryBackoff(), QObject* parent = nullptr);
    ~OnDemandAudioOutputControl() override;

    State state() const override;
    void setVolume(double volume) override;
    void setMuted(bool muted) override;
    bool isConnected() const;

private:
    // The module's output, made on the first call; null without the module.
    SoundServerOutput* output() const;

    mutable OnDemandModule module_;
    RetryBackoff reconnects_;
    mutable bool isResolved_ = false;
    mutable std::unique_ptr<SoundServerOutput> output_;
};

} // namespace larkspire
