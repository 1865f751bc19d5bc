#pragma once

// Tells when the computer has woken from sleep.

#include <functional>

namespace larkspire {

class SystemWakeEvents {
public:
    virtual ~SystemWakeEvents() = default;
    // Runs `woke` on the main thread after every wake until stop(); a second
    // start replaces the first.
    virtual void start(std::function<void()> woke) = 0;
    virtual void stop() = 0;

protected:
    SystemWakeEvents() = default;
    SystemWakeEvents(const SystemWakeEvents&) = default;
    SystemWakeEvents& operator=(const SystemWakeEvents&) = default;
};

} // namespace larkspire
