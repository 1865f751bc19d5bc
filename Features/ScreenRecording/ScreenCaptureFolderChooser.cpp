/*
 * Converts folder paths between their full and tilde forms and stores the folder picked in the
 * dialog. The two public choosers differ only in the setting they pass to the shared helper, whose
 * callback writes the abbreviated path.
 */
#include "ScreenCaptureFolderChooser.h"

#include "ScreenRecordingSettingsStore.h"

#include "Platform/FolderChooser.h"

#include <QDir>
#include <QPointer>
#include <QStandardPaths>

namespace larkspire {

ScreenCaptureFolderChooser::ScreenCaptureFolderChooser(
    ScreenRecordingSettingsStore& settings, FolderChooser& folders, QObject* parent)
    : QObject(parent), settings_(settings), folders_(folders)
{
}

QString ScreenCaptureFolderChooser::abbreviatedPath(const QString& path)
{
    const QString home = QDir::homePath();
    if (path == home) {
        return QStringLiteral("~");
    }
    // The slash keeps sibling folders out: with the home /home/u, /home/u/x becomes ~/x but
    // /home/u2/x stays unchanged.
    if (path.startsWith(home + QLatin1Char('/'))) {
        return QLatin1Char('~') + path.mid(home.size());
    }
    return path;
}

QString ScreenCaptureFolderChooser::shownPath(const QString& path)
{
    if (path.isEmpty()) {
        return {};
    }
    QString expanded = path;
    // Only a bare tilde or one before a slash is expanded; ~other/x passes through as it is.
    if (path == QStringLiteral("~") || path.startsWith(QStringLiteral("~/"))) {
        expanded = QDir::homePath() + path.mid(1);
    }
    return abbreviatedPath(expanded);
}

QString ScreenCaptureFolderChooser::desktopPath()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return desktop.isEmpty() ? QStringLiteral("~/Desktop") : desktop;
}

void ScreenCaptureFolderChooser::chooseRecordingsFolder(const QString& title, const QString& acceptLabel)
{
    choose(settings_.screenRecordingSavePath, title, acceptLabel);
}

void ScreenCaptureFolderChooser::chooseScreenshotsFolder(const QString& title, const QString& acceptLabel)
{
    choose(settings_.screenshotSavePath, title, acceptLabel);
}

void ScreenCaptureFolderChooser::choose(
    StoredDefault<QString>& setting, const QString& title, const QString& acceptLabel)
{
    // If this object is gone when the answer comes, the guard drops it before the setting
    // reference is used. An answer without a path leaves the setting as it was.
    folders_.begin({.title = title, .acceptLabel = acceptLabel},
        [&setting, guard = QPointer(this)](const std::optional<QString>& path) {
            if (guard && path) {
                setting.set(abbreviatedPath(*path));
            }
        });
}

} // namespace larkspire
