/*
 * Builds output file names from the source name, a suffix and the format's extension, and probes
 * the file system for a free numbered name when asked.
 */
#include "Features/FileConverter/Services/FileConverterOutputNaming.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace larkspire {

QString FileConverterOutputNaming::baseName(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // A dot at index 0, as in ".profile", starts a hidden name and is not an extension.
    return dot > 0 ? fileName.left(dot) : fileName;
}

QString FileConverterOutputNaming::proposedName(
    const QString& sourcePath, const QString& suffix, FileConverterOutputFormat format)
{
    // For "photo.jpg", the suffix " -a/b " and PNG, the result is "photo-ab.png".
    QString cleanSuffix = suffix.trimmed();
    cleanSuffix.remove(u'/');
    cleanSuffix.remove(QChar(u'\0'));
    return baseName(QFileInfo(sourcePath).fileName()) + cleanSuffix + u'.' + fileExtension(format);
}

QString FileConverterOutputNaming::uniquePath(const QString& takenPath, FileConverterOutputFormat format)
{
    const QFileInfo taken(takenPath);
    const QString folder = taken.path();
    const QString base = baseName(taken.fileName());
    for (qint64 number = 1;; ++number) {
        const QString candidate = folder + u'/' + base + u'-' + QString::number(number) + u'.' + fileExtension(format);
        if (!exists(candidate)) {
            return candidate;
        }
    }
}

bool FileConverterOutputNaming::exists(const QString& path)
{
    struct stat status {};
    // lstat() does not follow links, so a dangling one counts as taken; stat() would fail on it.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

} // namespace larkspire
