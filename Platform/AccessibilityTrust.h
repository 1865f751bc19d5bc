#pragma once

// Whether the desktop trusts the program to observe other applications'
// notification banners.

namespace larkspire {

class AccessibilityTrust {
public:
    virtual ~AccessibilityTrust() = default;
    virtual bool isProcessTrusted() const = 0;

protected:
    AccessibilityTrust() = default;
    AccessibilityTrust(const AccessibilityTrust&) = default;
    AccessibilityTrust& operator=(const AccessibilityTrust&) = default;
};

} // namespace larkspire
