#pragma once

// No active application is ever known.

#include "Platform/ActiveApplicationSource.h"

namespace larkspire {

class InactiveActiveApplicationSource final : public ActiveApplicationSource {
public:
    std::optional<ActiveApplication> activeApplication() override { return std::nullopt; }
    bool activate(quint32) override { return false; }
};

} // namespace larkspire
