#pragma once

// The applications installed for this user, looked up by desktop-file id
// ("org.gnome.Nautilus"): what a view needs to name an application and draw
// its icon.

#include <QString>

#include <optional>

namespace larkspire {

struct InstalledApplication {
    // The normalised id, without ".desktop".
    QString id;
    QString name;
    // A theme icon name or an absolute image path; empty when the entry has none.
    QString iconName;

    bool operator==(const InstalledApplication&) const = default;
};

class InstalledApplications {
public:
    virtual ~InstalledApplications() = default;

    // None when the id is not a valid desktop-file id, or no application with it
    // is installed (a hidden entry counts as not installed).
    virtual std::optional<InstalledApplication> find(const QString& desktopFileId) const = 0;
};

} // namespace larkspire
