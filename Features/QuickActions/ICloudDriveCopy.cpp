/*
 * Copies items in two phases joined by a Job. prepare() checks every source against the
 * destination, then makes a staging folder and tries to hard-link each source into it. run()
 * copies each source to a partial name inside the destination folder and renames it there, then
 * removes the staging folder, so a job is good for one run.
 */
#include "ICloudDriveCopy.h"

#include "Foundation/PrivateTemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspire {

namespace {

// Counted in encoded bytes, not characters: an accented letter takes two in UTF-8.
constexpr qsizetype maximumNameBytes = 255;

// Uses lstat, so a link with a missing target still occupies its name.
bool quickCopyEntryExists(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// The path with its links resolved, or the cleaned path of an item that does not exist.
QString quickCopyResolvedPath(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

} // namespace

std::optional<QString> ICloudDriveCopy::folder(const QString& home)
{
    const QString path = home + QStringLiteral("/Library/Mobile Documents/com~apple~CloudDocs");
    return QFileInfo(path).isDir() ? std::optional(path) : std::nullopt;
}

ICloudDriveCopy::Job ICloudDriveCopy::prepare(
    const QList<QUrl>& files, const QString& folder, const QString& stagingArea)
{
    const QString destination = quickCopyResolvedPath(folder);
    for (const QUrl& file : files) {
        const QString source = quickCopyResolvedPath(file.toLocalFile());
        // Both paths are resolved, so a link cannot hide the nesting. The added slash keeps
        // siblings apart: source "/a/b" blocks destination "/a/b/c" but not "/a/bc".
        if (destination == source || destination.startsWith(source + QLatin1Char('/'))) {
            throw CopyIntoItselfError(QFileInfo(file.toLocalFile()).fileName());
        }
    }
    // If no staging folder can be made the path stays empty, no links are tried, and the copy
    // reads the originals.
    const QString staging = PrivateTemporaryFolder::makeUniqueFolder(stagingArea).value_or(QString());
    Job job {folder, staging, {}};
    for (qsizetype index = 0; index < files.size(); ++index) {
        const QString original = QDir::cleanPath(files.at(index).toLocalFile());
        // The index keeps equal names from different folders apart: "0-Notes.txt" and
        // "1-Notes.txt".
        const QString link
            = staging + QLatin1Char('/') + QString::number(index) + QLatin1Char('-') + QFileInfo(original).fileName();
        // Hard links fail for folders and across file systems; such a source is read from its
        // original path.
        const bool linked = !staging.isEmpty()
            && ::link(QFile::encodeName(original).constData(), QFile::encodeName(link).constData()) == 0;
        job.sources.append({original, linked ? link : original});
    }
    return job;
}

QString ICloudDriveCopy::partialName(const QString& name)
{
    const QString prefix
        = partialPrefix() + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + QLatin1Char('-');
    // The prefix takes 19 + 36 + 1 = 56 bytes, which leaves 199 for the name: a plain ASCII name
    // of 210 characters loses its last 11.
    const qsizetype room = maximumNameBytes - QFile::encodeName(prefix).size();
    QString kept = name;
    while (QFile::encodeName(kept).size() > room) {
        // A surrogate pair goes as a whole, since half of one is no valid character.
        kept.chop(kept.size() >= 2 && kept.at(kept.size() - 1).isLowSurrogate() ? 2 : 1);
    }
    return prefix + kept;
}

QString ICloudDriveCopy::finalName(const QString& folder, const QString& name)
{
    const QFileInfo info(name);
    // The number goes before the last extension: "archive.tar.gz" becomes "archive.tar 2.gz". A
    // name like ".profile" has an empty base, so all of it is kept and it becomes ".profile 2".
    const QString base = info.completeBaseName().isEmpty() ? name : info.completeBaseName();
    const QString extension = info.completeBaseName().isEmpty() ? QString() : info.suffix();
    QString candidate = name;
    for (int counter = 2; quickCopyEntryExists(folder + QLatin1Char('/') + candidate); ++counter) {
        candidate = base + QLatin1Char(' ') + QString::number(counter)
            + (extension.isEmpty() ? QString() : QLatin1Char('.') + extension);
    }
    return candidate;
}

QList<QUrl> ICloudDriveCopy::run(const Job& job)
{
    QList<QUrl> finished;
    try {
        for (const Source& source : job.sources) {
            const QString name = QFileInfo(source.original).fileName();
            const QString partial = job.folder + QLatin1Char('/') + partialName(name);
            try {
                FileTreeCopy::copy(QFile::encodeName(source.readable), QFile::encodeName(partial));
                // Chosen once the copy is complete, so an item that appeared meanwhile is kept.
                const QString finalPath = job.folder + QLatin1Char('/') + finalName(job.folder, name);
                // An item can still take the name after finalName() looked. RENAME_NOREPLACE then
                // makes the move fail instead of overwriting that item.
                if (::renameat2(AT_FDCWD, QFile::encodeName(partial).constData(), AT_FDCWD,
                        QFile::encodeName(finalPath).constData(), RENAME_NOREPLACE)
                    != 0) {
                    // Saved first, because building the message may change errno.
                    const int error = errno;
                    throw FileTreeCopyError(QStringLiteral("Could not move \u201c%1\u201d into place: %2")
                                                .arg(name, QString::fromLocal8Bit(std::strerror(error))),
                        error);
                }
                finished.append(QUrl::fromLocalFile(finalPath));
            } catch (const FileTreeCopyError& failure) {
                FileTreeCopy::remove(partial);
                // Named as the user knows the file, not as its staging link.
                QString description = failure.description();
                // Turns "0-Notes.txt" in the text back into "Notes.txt"; for a source read in
                // place both names are the same.
                description.replace(QFileInfo(source.readable).fileName(), name);
                throw FileTreeCopyError(description, failure.errorNumber());
            }
        }
    } catch (const FileTreeCopyError&) {
        // An empty path means no staging folder was made, so there is none to remove.
        if (!job.staging.isEmpty()) {
            FileTreeCopy::remove(job.staging);
        }
        throw;
    }
    if (!job.staging.isEmpty()) {
        FileTreeCopy::remove(job.staging);
    }
    return finished;
}

} // namespace larkspire
