#pragma once

// A probe for a system that asks for none of the permissions.

#include "Platform/PrivacyPermissionProbe.h"

namespace larkspire {

class InactivePrivacyPermissionProbe final : public PrivacyPermissionProbe {
public:
    PrivacyPermissionState state(PrivacyPermission) const override { return PrivacyPermissionState::notApplicable; }
};

} // namespace larkspire
