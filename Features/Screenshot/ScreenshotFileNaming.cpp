/*
 * Probes the disk, counting up from 1, until neither an entry nor a link holds the name; a
 * dangling link counts as taken although exists() denies it.
 */
#include "ScreenshotFileNaming.h"

#include <QFileInfo>

namespace larkspire {

QString ScreenshotFileNaming::uniquePath(const QString& desiredPath)
{
    const QFileInfo desired(desiredPath);
    if (!desired.exists() && !desired.isSymLink()) {
        return desiredPath;
    }
    const QString folder = desired.path();
    const QString name = desired.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot starts no extension: ".shot" becomes ".shot (1)", not " (1).shot".
    const bool hasExtension = dot > 0;
    const QString base = hasExtension ? name.left(dot) : name;
    const QString extension = hasExtension ? name.mid(dot) : QString();
    for (int counter = 1;; ++counter) {
        const QString candidate = folder + QLatin1Char('/') + base + QStringLiteral(" (") + QString::number(counter)
            + QLatin1Char(')') + extension;
        const QFileInfo info(candidate);
        if (!info.exists() && !info.isSymLink()) {
            return candidate;
        }
    }
}

} // namespace larkspire
