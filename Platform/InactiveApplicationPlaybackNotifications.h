#pragma once

// No application announces anything.

#include "Platform/ApplicationPlaybackNotifications.h"

namespace larkspire {

class InactiveApplicationPlaybackNotifications final : public ApplicationPlaybackNotifications {
public:
    void start(Handler) override { }
    void stop() override { }
};

} // namespace larkspire
