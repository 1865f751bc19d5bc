#pragma once

// Finds an application's .desktop file by desktop-file id, only in the
// "applications" folders of the XDG data directories. An id is letters, digits,
// '.', '_' and '-' (with or without the ".desktop" suffix), so it can never name
// a path outside them.

#include <QString>
#include <QStringList>

#include <optional>

namespace larkspire {

class XdgApplicationLocator {
public:
    // The data directories from XDG_DATA_HOME and XDG_DATA_DIRS (or their defaults).
    XdgApplicationLocator();
    explicit XdgApplicationLocator(QStringList dataDirectories);

    // The id without a ".desktop" suffix, or none when it is not a valid id.
    static std::optional<QString> normalisedId(const QString& desktopFileId);
    // The path of the first matching file, earlier directories winning.
    std::optional<QString> locate(const QString& desktopFileId) const;

    const QStringList& dataDirectories() const { return dataDirectories_; }

private:
    QStringList dataDirectories_;
};

} // namespace larkspire
