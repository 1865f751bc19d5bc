#pragma once

// Installed applications from the .desktop files of the XDG data directories.
// Only ids reach the locator, never paths, so a name from outside (a
// notification's sender, a log's agent) can only ever pick an installed entry.

#include "Platform/InstalledApplications.h"
#include "Platform/Linux/XdgApplicationLocator.h"

namespace larkspire {

class XdgInstalledApplications final : public InstalledApplications {
public:
    XdgInstalledApplications() = default;
    explicit XdgInstalledApplications(XdgApplicationLocator locator);

    std::optional<InstalledApplication> find(const QString& desktopFileId) const override;

private:
    XdgApplicationLocator locator_;
};

} // namespace larkspire
