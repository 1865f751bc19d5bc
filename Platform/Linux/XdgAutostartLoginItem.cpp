/*
 * Starts the program at login through a desktop entry in the autostart folder, with icons in the
 * user's hicolor theme. Registering creates the folder, writes the entry and then the icons;
 * unregistering removes them in the same order. The entry alone decides success and status, while
 * icon failures are not reported to the caller. Both operations return an empty string on success
 * and otherwise a short reason.
 */
#include "Platform/Linux/XdgAutostartLoginItem.h"

#include "Foundation/Logging.h"
#include "Foundation/OwnerOnlyFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace larkspire {

LARKSPIRE_LOGGER(lcAutostart, "larkspire.platform.loginitem")

XdgAutostartLoginItem::XdgAutostartLoginItem(
    QString executablePath, Icon icon, QString autostartFolder, QString iconThemesFolder)
    : executablePath_(std::move(executablePath)),
      icon_(std::move(icon)),
      autostartFolder_(std::move(autostartFolder)),
      iconThemesFolder_(std::move(iconThemesFolder))
{
}

QString XdgAutostartLoginItem::defaultAutostartFolder()
{
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset variable reads as an empty string, which is not an absolute path, so it falls back
    // to the home folder just as a relative one does.
    const QString base = QDir::isAbsolutePath(configHome) ? configHome : QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/autostart");
}

QString XdgAutostartLoginItem::defaultIconThemesFolder()
{
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    const QString base = QDir::isAbsolutePath(dataHome) ? dataHome : QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/icons");
}

QString XdgAutostartLoginItem::execValue(const QString& path)
{
    // Inside double quotes the characters " ` $ and \ take a backslash; % is
    // doubled so that it is no field code. Then the string rules of the key
    // file apply on top: backslashes double again and control characters
    // become escapes, so a literal backslash ends up as four.
    QString quoted;
    // First pass, for the Exec quoting: a$b becomes a\$b, and 50% becomes 50%%.
    for (const QChar c : path) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
            quoted += u'\\';
        } else if (c == u'%') {
            quoted += u'%';
        }
        quoted += c;
    }
    QString value = QStringLiteral("\"");
    // Second pass, for the key file: the backslash added above is doubled too, so a\$b ends as
    // a\\$b. The passes cannot swap places, or the backslashes of the key file's escapes would be
    // quoted again.
    for (const QChar c : quoted) {
        switch (c.unicode()) {
        case u'\\':
            value += QStringLiteral("\\\\");
            break;
        case u'\n':
            value += QStringLiteral("\\n");
            break;
        case u'\t':
            value += QStringLiteral("\\t");
            break;
        case u'\r':
            value += QStringLiteral("\\r");
            break;
        default:
            value += c;
        }
    }
    return value + u'"';
}

QString XdgAutostartLoginItem::desktopEntry(const QString& executablePath, const QString& iconName)
{
    // Both values go in with one arg() call, which does not search inserted text for markers. With
    // chained calls, a "%2" in the executable's path would be replaced by the icon name.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Larkspire\n"
                          "Comment=Live notices and activities at the top of the screen\n"
                          "Icon=%2\n"
                          "Exec=%1\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(execValue(executablePath), iconName);
}

QString XdgAutostartLoginItem::entryPath() const
{
    return autostartFolder_ + QStringLiteral("/larkspire.desktop");
}

// Size 48 gives a path ending in hicolor/48x48/apps/, then the icon's name and ".png".
QString XdgAutostartLoginItem::iconPath(int size) const
{
    return QStringLiteral("%1/hicolor/%2x%2/apps/%3.png").arg(iconThemesFolder_).arg(size).arg(icon_.name);
}

void XdgAutostartLoginItem::installIcon() const
{
    // Without its pictures the entry still starts the program: a failure costs the icon only.
    for (const Icon::Picture& picture : icon_.pictures) {
        QFile source(picture.file);
        const QString target = iconPath(picture.size);
        // The checks stop at the first failure, so an unreadable source creates no folder. The
        // loop then goes on to the next size.
        if (!source.open(QIODevice::ReadOnly) || !OwnerOnlyFiles::createFolder(QFileInfo(target).path())
            || !OwnerOnlyFiles::writeAtomically(target, source.readAll())) {
            qCWarning(lcAutostart) << "the login item's icon could not be written at" << picture.size << "pixels";
        }
    }
}

// Rebuilds the paths from the icon's name and sizes, so these must be the same as at registration.
// A file already gone is no problem, as the result is ignored.
void XdgAutostartLoginItem::removeIcon() const
{
    for (const Icon::Picture& picture : icon_.pictures) {
        QFile::remove(iconPath(picture.size));
    }
}

QString XdgAutostartLoginItem::registerLoginItem()
{
    // Fixed texts: the reasons are logged, and the path is the user's.
    if (!OwnerOnlyFiles::createFolder(autostartFolder_)) {
        return QStringLiteral("the autostart folder cannot be created");
    }
    // Only the user may change what runs at their login.
    if (!OwnerOnlyFiles::writeAtomically(entryPath(), desktopEntry(executablePath_, icon_.name).toUtf8())) {
        return QStringLiteral("the autostart entry cannot be written");
    }
    // Written last, so no icons are left behind when the entry itself fails.
    installIcon();
    return {};
}

QString XdgAutostartLoginItem::unregisterLoginItem()
{
    QFile file(entryPath());
    // An entry that is already absent counts as success. If removal fails, the icons stay, since
    // the entry still refers to them.
    if (file.exists() && !file.remove()) {
        return QStringLiteral("the autostart entry cannot be removed");
    }
    removeIcon();
    return {};
}

// Asks the disk on each call and keeps no state, so an entry the user deleted by hand shows as not
// registered. The entry's content is not read.
LoginItemService::Status XdgAutostartLoginItem::status() const
{
    return QFileInfo(entryPath()).isFile() ? Status::enabled : Status::notRegistered;
}

} // namespace larkspire
