#pragma once

// The Linux desktop keeps no list of processes trusted to observe other
// applications: notification banners travel over the user's own session bus,
// which lets the user's processes watch them. A process of the session is
// therefore trusted.

#include "Platform/AccessibilityTrust.h"

namespace larkspire {

class SessionAccessibilityTrust final : public AccessibilityTrust {
public:
    bool isProcessTrusted() const override { return true; }
};

} // namespace larkspire
