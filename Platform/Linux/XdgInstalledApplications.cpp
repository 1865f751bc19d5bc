/*
 * Turns a desktop file id into a name and an icon by normalising the id, locating its file and
 * loading that; a failure at any step gives no application.
 */
#include "Platform/Linux/XdgInstalledApplications.h"

#include "Platform/Linux/DesktopEntry.h"

namespace larkspire {

XdgInstalledApplications::XdgInstalledApplications(XdgApplicationLocator locator) : locator_(std::move(locator))
{
}

std::optional<InstalledApplication> XdgInstalledApplications::find(const QString& desktopFileId) const
{
    const std::optional<QString> id = XdgApplicationLocator::normalisedId(desktopFileId);
    if (!id) {
        return std::nullopt;
    }
    const std::optional<QString> path = locator_.locate(*id);
    const std::optional<DesktopEntry> entry = path ? DesktopEntry::load(*path) : std::nullopt;
    if (!entry || entry->hidden) {
        return std::nullopt;
    }
    // Carries the normalised id, which may differ from the one passed in.
    return InstalledApplication {*id, entry->name, entry->icon};
}

} // namespace larkspire
