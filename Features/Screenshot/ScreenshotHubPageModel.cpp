#include "ScreenshotHubPageModel.h"

#include "ScreenshotFolders.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace larkspire {

QString ScreenshotHubPageModel::defaultFolder() const
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures + QStringLiteral("/Screenshots")).isDir()) {
        return pictures + QStringLiteral("/Screenshots");
    }
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return desktop.isEmpty() ? QStringLiteral("~/Desktop") : desktop;
}

QString ScreenshotHubPageModel::formattedPath(const QString& path) const
{
    return path.isEmpty() ? QString() : ScreenshotFolders::abbreviatingHome(path);
}

QString ScreenshotHubPageModel::storedPath(const QUrl& folder) const
{
    return folder.isLocalFile() ? ScreenshotFolders::abbreviatingHome(folder.toLocalFile()) : QString();
}

} // namespace larkspire
