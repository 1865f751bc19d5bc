#pragma once

// The sound server's default output from the sound-server module rather than
// from start-up: libpulse costs the program a dozen libraries and a part of
// its start-up. The first use (the HUD's observation starts as the features
// are made) has the module loaded on a thread of its own once start-up is
// over (AfterStartUp); once it is there the main thread connects. Until connected it reads as no output and takes no
// writes, as a connection on its way does. Without the module there is never
// an output. Main thread only.

#include "Foundation/RetryBackoff.h"
#include "Foundation/SerialQueue.h"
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
    // Whether the module's output is made (and connecting, or connected).
    bool isLoaded() const { return output_ != nullptr; }

private:
    using MakeOutput = decltype(&larkspire_make_sound_server_output);

    // The module's output once made; until then starts loading the module.
    SoundServerOutput* output() const;
    void makeOutput(MakeOutput make);

    mutable OnDemandModule module_;
    RetryBackoff reconnects_;
    std::unique_ptr<SoundServerOutput> output_;
    // Made by the first use; joined before the module and the output go.
    mutable std::unique_ptr<SerialQueue> loader_;
};

} // namespace larkspire
