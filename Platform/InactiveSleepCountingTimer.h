#pragma once

// No clock to wait on: a wait never ends.

#include "Platform/SleepCountingTimer.h"

namespace larkspire {

class InactiveSleepCountingTimer final : public SleepCountingTimer {
public:
    void start(double, std::function<void()>) override { }
    void cancel() override { }
};

} // namespace larkspire
