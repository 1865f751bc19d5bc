/*
 * Looks up a desktop file in two steps: normalisedId() checks the id and strips its suffix, then
 * locate() tries that name in each data directory in turn. The directory list is fixed at
 * construction, so later changes to the environment have no effect on an existing locator.
 */
#include "Platform/Linux/XdgApplicationLocator.h"

#include <QDir>
#include <QFileInfo>

namespace larkspire {

namespace {

constexpr qsizetype maximumIdLength = 255;

bool isIdCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'_'
        || c == u'-';
}

// The user's own directory comes first, so its files win over the system's. Relative paths are
// passed over, since they would depend on the working directory.
QStringList defaultDataDirectories()
{
    QStringList directories;
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty() || !QDir::isAbsolutePath(home)) {
        home = QDir::homePath() + QStringLiteral("/.local/share");
    }
    directories.append(home);
    QString system = qEnvironmentVariable("XDG_DATA_DIRS");
    // The defaults stand in only for an unset or empty variable, not for one that holds just
    // relative paths.
    if (system.isEmpty()) {
        system = QStringLiteral("/usr/local/share:/usr/share");
    }
    for (const QString& directory : system.split(u':', Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(directory)) {
            directories.append(directory);
        }
    }
    return directories;
}

} // namespace

XdgApplicationLocator::XdgApplicationLocator() : XdgApplicationLocator(defaultDataDirectories())
{
}

XdgApplicationLocator::XdgApplicationLocator(QStringList dataDirectories) : dataDirectories_(std::move(dataDirectories))
{
}

std::optional<QString> XdgApplicationLocator::normalisedId(const QString& desktopFileId)
{
    QString id = desktopFileId;
    if (id.endsWith(QLatin1String(".desktop"))) {
        // Drops the 8 characters of ".desktop", once: "org.example.App.desktop" becomes
        // "org.example.App", and a bare ".desktop" becomes empty and is refused below.
        id.chop(8);
    }
    if (id.isEmpty() || id.size() > maximumIdLength || id.startsWith(u'.') || id.startsWith(u'-')) {
        return std::nullopt;
    }
    for (const QChar c : id) {
        // Only ASCII letters and digits pass, and no slash, so the id stays a single file name
        // when it is put into a path.
        if (!isIdCharacter(c)) {
            return std::nullopt;
        }
    }
    return id;
}

std::optional<QString> XdgApplicationLocator::locate(const QString& desktopFileId) const
{
    const std::optional<QString> id = normalisedId(desktopFileId);
    if (!id) {
        return std::nullopt;
    }
    for (const QString& directory : dataDirectories_) {
        const QString path = directory + QStringLiteral("/applications/") + *id + QStringLiteral(".desktop");
        // A folder of that name does not count, and the search moves on to the next directory.
        if (QFileInfo(path).isFile()) {
            return path;
        }
    }
    return std::nullopt;
}

} // namespace larkspire
