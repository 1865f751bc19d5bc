#pragma once

// Linux puts no permission of its own over the user's files beyond their file
// modes: a process of the user may read what the user may read, so the access
// is granted, and each reader reports the files it cannot open by itself.

#include "Platform/FullDiskAccessAuthorization.h"

namespace larkspire {

class UserFileAccessAuthorization final : public FullDiskAccessAuthorization {
public:
    bool hasPermission() const override { return true; }
};

} // namespace larkspire
