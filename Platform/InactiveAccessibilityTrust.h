#pragma once

// An accessibility trust that never trusts.

#include "Platform/AccessibilityTrust.h"

namespace larkspire {

class InactiveAccessibilityTrust final : public AccessibilityTrust {
public:
    bool isProcessTrusted() const override { return false; }
};

} // namespace larkspire
