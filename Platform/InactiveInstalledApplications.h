#pragma once

// A catalogue in which no application is installed.

#include "Platform/InstalledApplications.h"

namespace larkspire {

class InactiveInstalledApplications final : public InstalledApplications {
public:
    std::optional<InstalledApplication> find(const QString&) const override { return std::nullopt; }
};

} // namespace larkspire
