#pragma once

// Reads whether the program has what each privacy-sensitive feature needs.
// Where the system has no such permission, the answer is `notApplicable`:
// nothing can be asked for, and whoever depends on it counts it as granted.
// state() may block for a short time (it asks devices and system services,
// each with its own time limit), so it is called off the main thread; it
// must be safe to call from any thread.

namespace larkspire {

enum class PrivacyPermission {
    accessibility,
    bluetooth,
    mediaControls,
    camera,
    contacts,
    calendar,
    fullDiskAccess,
    automation,
};

enum class PrivacyPermissionState { granted, missing, notApplicable };

class PrivacyPermissionProbe {
public:
    virtual ~PrivacyPermissionProbe() = default;

    virtual PrivacyPermissionState state(PrivacyPermission permission) const = 0;

protected:
    PrivacyPermissionProbe() = default;
    PrivacyPermissionProbe(const PrivacyPermissionProbe&) = default;
    PrivacyPermissionProbe& operator=(const PrivacyPermissionProbe&) = default;
};

} // namespace larkspire
