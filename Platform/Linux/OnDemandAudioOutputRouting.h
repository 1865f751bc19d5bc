#pragma once

// The sound outputs from the sound-server module rather than from start-up:
// libpulse costs the program a dozen libraries and a part of its start-up.
// The first listing (the now-playing view model's, as the features are made)
// lists nothing, as a list that cannot be read yet, and has the module loaded
// on a thread of its own once start-up is over (AfterStartUp); every later
// call waits for the module, so the output picker, which lists afresh as it
// appears, shows the outputs. Without
// the module there are no outputs to list or switch to. Main thread only.

#include "Platform/AudioOutputRouting.h"
#include "Platform/Linux/OnDemandModule.h"
#include "Platform/Linux/SoundServerModuleEntry.h"

#include "Foundation/SerialQueue.h"

#include <QObject>

#include <memory>

namespace larkspire {

class OnDemandAudioOutputRouting final : public AudioOutputRouting {
public:
    explicit OnDemandAudioOutputRouting(QString modulePath = soundServerModuleBesideProgram());
    ~OnDemandAudioOutputRouting() override;

    QList<AudioOutputRoute> availableRoutes() override;
    bool setCurrentRoute(quint32 id) override;

private:
    // The module's routing, made on the first call after the module began to
    // load, waiting for it; null without the module.
    AudioOutputRouting* loaded();

    OnDemandModule module_;
    bool isResolved_ = false;
    std::unique_ptr<AudioOutputRouting> routing_;
    // Owns the loading asked for while the program starts.
    QObject context_;
    // Made by the first listing; joined before the module goes.
    std::unique_ptr<SerialQueue> loader_;
};

} // namespace larkspire
