#pragma once

// Wake events where none are known: it never reports.

#include "Platform/SystemWakeEvents.h"

namespace larkspire {

class InactiveSystemWakeEvents final : public SystemWakeEvents {
public:
    void start(std::function<void()>) override { }
    void stop() override { }
};

} // namespace larkspire
