#pragma once

// No window is ever brought forward.

#include "Platform/ProcessWindowActivator.h"

namespace larkspire {

class InactiveProcessWindowActivator final : public ProcessWindowActivator {
public:
    bool activateWindowOf(qint64) override { return false; }
};

} // namespace larkspire
