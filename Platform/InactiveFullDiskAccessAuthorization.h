#pragma once

// A file-access authorization that never grants.

#include "Platform/FullDiskAccessAuthorization.h"

namespace larkspire {

class InactiveFullDiskAccessAuthorization final : public FullDiskAccessAuthorization {
public:
    bool hasPermission() const override { return false; }
};

} // namespace larkspire
