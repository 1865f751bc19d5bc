/*
 * Answers each question about folders afresh, trying the candidates in order, so a changed setting
 * or a new folder counts from the next call. A recording falls back from its own setting to the
 * screenshot setting, and from there to the system folder. Comparisons of location go through
 * normalised(), so two routes to one folder through links match. Of these methods only
 * clipboardStagingFolder() creates anything; the others just name a place.
 */
#include "ScreenshotFolders.h"

#include "Foundation/OwnerOnlyFiles.h"
#include "Platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace larkspire {

namespace {

const QString stagingRoot = QStringLiteral("com.tamberlowen.Larkspire");

// Absolute, clean, links resolved as far as the path exists.
QString normalised(const QString& path)
{
    QString existing = QDir::cleanPath(QFileInfo(ScreenshotFolders::expandingTilde(path)).absoluteFilePath());
    QString rest;
    // canonicalFilePath() gives nothing for a missing path, so the missing tail is set aside and
    // put back afterwards. With "/home/link" leading to "/data" and no "new" in it,
    // "/home/link/new/a.png" becomes "/data/new/a.png".
    while (existing.size() > 1 && !QFileInfo::exists(existing)) {
        const qsizetype slash = existing.lastIndexOf(u'/');
        rest = existing.mid(slash) + rest;
        existing = slash > 0 ? existing.left(slash) : QStringLiteral("/");
    }
    const QString resolved = QFileInfo(existing).canonicalFilePath();
    return QDir::cleanPath((resolved.isEmpty() ? existing : resolved) + rest);
}

bool isFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

const QString ScreenshotFolders::screenshotSavePathKey = QStringLiteral("settings.screenshot.savePath");
const QString ScreenshotFolders::recordingSavePathKey = QStringLiteral("settings.screenRecording.savePath");

// Keeps references only: both arguments must outlive this object.
ScreenshotFolders::ScreenshotFolders(UserDefaults& defaults, const ScreenCaptureSystemSettings& systemSettings)
    : defaults_(defaults), systemSettings_(systemSettings)
{
}

QString ScreenshotFolders::systemScreenshotFolder() const
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && isFolder(pictures + QStringLiteral("/Screenshots"))) {
        return QDir::cleanPath(pictures + QStringLiteral("/Screenshots"));
    }
    // The staging folder is passed over, or staged files would count as captures in
    // hasCaptureMarker(). A location that is no longer a folder falls through to the Desktop.
    if (const std::optional<QString> location = systemSettings_.screenshotLocation();
        location && !location->isEmpty() && !isAppOwnedStagingPath(*location) && isFolder(expandingTilde(*location))) {
        return QDir::cleanPath(expandingTilde(*location));
    }
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return desktop.isEmpty() ? QDir::homePath() : QDir::cleanPath(desktop);
}

QString ScreenshotFolders::screenshotTargetFolder() const
{
    const QString chosen = savePath(screenshotSavePathKey);
    return chosen.isEmpty() ? systemScreenshotFolder() : chosen;
}

QString ScreenshotFolders::recordingTargetFolder() const
{
    const QString chosen = savePath(recordingSavePathKey);
    return chosen.isEmpty() ? screenshotTargetFolder() : chosen;
}

QString ScreenshotFolders::rawStagingFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) {
        base = QDir::tempPath();
    }
    return base + u'/' + stagingRoot + QStringLiteral("/RawScreenshots");
}

QString ScreenshotFolders::clipboardStagingFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) {
        return {};
    }
    const QString folder = runtime + u'/' + stagingRoot + QStringLiteral("/ClipboardStaging");
    if (!OwnerOnlyFiles::createFolder(folder)) {
        return {};
    }
    // isDir() follows links, so links are ruled out separately. The parent is checked too, because
    // its owner could replace the folder inside it.
    for (const QString& path : QStringList {runtime + u'/' + stagingRoot, folder}) {
        const QFileInfo info(path);
        if (info.isSymLink() || !info.isDir() || info.ownerId() != ::getuid()) {
            return {};
        }
    }
    return OwnerOnlyFiles::restrictToOwner(folder, S_IRWXU, OwnerOnlyFiles::Entry::folder)
            == OwnerOnlyFiles::Restriction::done
        ? folder
        : QString();
}

bool ScreenshotFolders::isAppOwnedStagingPath(const QString& path)
{
    if (path.isEmpty()) {
        return false;
    }
    const QString candidate = normalised(path);
    const QString staging = normalised(rawStagingFolder());
    // The added slash keeps a sibling such as "RawScreenshots2" from matching.
    return candidate == staging || candidate.startsWith(staging + u'/');
}

// Only files directly in the folder count, not those in its subfolders; for a link, the folder
// that holds the link decides, not its target's.
bool ScreenshotFolders::hasCaptureMarker(const QString& path) const
{
    const QFileInfo file(path);
    return file.isFile() && normalised(file.absolutePath()) == normalised(systemScreenshotFolder());
}

QString ScreenshotFolders::expandingTilde(const QString& path)
{
    // "~/Shots" keeps its slash through mid(1); "~other/Shots" is left as it is.
    if (path == u"~" || path.startsWith(QStringLiteral("~/"))) {
        return QDir::homePath() + path.mid(1);
    }
    return path;
}

QString ScreenshotFolders::standardised(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Empty means that no folder was chosen, which tells the target methods to use their fallback.
QString ScreenshotFolders::savePath(const QString& key) const
{
    const QString stored = defaults_.stringValue(key);
    return stored.isEmpty() ? QString() : QDir::cleanPath(expandingTilde(stored));
}

} // namespace larkspire
