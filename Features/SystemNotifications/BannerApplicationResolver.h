#pragma once

// Which application sent a banner, worked out from its texts: the name it
// gives (the part of the description before ", "), a script host's banner
// given to the application its title names, then the running applications,
// a table of well-known names, and the installed applications by desktop-file
// id. Names reach the installed applications only as desktop-file ids, never
// as paths. Nothing is cached. Main thread only.

#include "Platform/InstalledApplications.h"
#include "Platform/RunningApplications.h"

#include <QString>

#include <optional>

namespace larkspire {

struct BannerApplicationInfo {
    std::optional<QString> bundleID;
    std::optional<QString> icon;
};

struct BannerIdentity {
    QString appName;
    QString title;
    std::optional<QString> subtitle;
    std::optional<QString> bundleIdentifier;
    std::optional<QString> appIcon;

    bool operator==(const BannerIdentity&) const = default;
};

class BannerApplicationResolver {
public:
    BannerApplicationResolver(const InstalledApplications& installed, const RunningApplications& running);

    static QString parseAppName(const QString& description, const QString& title);
    BannerApplicationInfo resolveAppInfo(const QString& name) const;
    // `desktopEntry`: the id the sender names for itself; an installed one is taken first.
    BannerIdentity identity(const QString& description, const QString& title, const std::optional<QString>& subtitle,
        const QString& desktopEntry = {}) const;

private:
    BannerApplicationInfo installedInfo(const QString& desktopFileId) const;
    // The desktop-file id of a running application; none when it has no entry.
    std::optional<InstalledApplication> entryOf(const RunningApplication& application) const;

    const InstalledApplications& installed_;
    const RunningApplications& running_;
};

} // namespace larkspire
