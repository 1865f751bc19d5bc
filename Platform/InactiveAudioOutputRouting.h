#pragma once

// No outputs are listed and none can be chosen.

#include "Platform/AudioOutputRouting.h"

namespace larkspire {

class InactiveAudioOutputRouting final : public AudioOutputRouting {
public:
    QList<AudioOutputRoute> availableRoutes() override { return {}; }
    bool setCurrentRoute(quint32) override { return false; }
};

} // namespace larkspire
