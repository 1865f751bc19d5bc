#pragma once

// An activator that opens nothing.

#include "Platform/ApplicationActivator.h"

namespace larkspire {

class InactiveApplicationActivator final : public ApplicationActivator {
public:
    bool openOrActivate(const QString&) override { return false; }
};

} // namespace larkspire
