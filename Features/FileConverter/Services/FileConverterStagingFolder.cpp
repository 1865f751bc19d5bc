/*
 * Makes a uniquely named folder next to the output, hands out a path inside it, and moves the
 * finished file out; the destructor deletes whatever is left.
 */
#include "Features/FileConverter/Services/FileConverterStagingFolder.h"

#include "Features/FileConverter/Services/FileConverterError.h"
#include "Foundation/FileTreeCopy.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace larkspire {

FileConverterStagingFolder::FileConverterStagingFolder(const QString& outputPath)
{
    const QFileInfo output(outputPath);
    // mkdtemp fills in the six X in place, so the buffer must be writable and afterwards holds the
    // folder's real name.
    QByteArray pattern = QFile::encodeName(output.path() + QStringLiteral("/.larkspire-partial-XXXXXX"));
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw FileConverterError::system(errno, QStringLiteral("Could not write in “%1”").arg(output.path()));
    }
    folder_ = QFile::decodeName(pattern);
    stagedPath_ = folder_ + u'/' + output.fileName();
}

FileConverterStagingFolder::~FileConverterStagingFolder()
{
    // Links are removed, not followed, the folder's own place included.
    FileTreeCopy::remove(folder_);
}

void FileConverterStagingFolder::place(const QString& outputPath, bool replacing) const
{
    const QByteArray from = QFile::encodeName(stagedPath_);
    const QByteArray to = QFile::encodeName(outputPath);
    int result = 0;
    if (replacing) {
        result = ::rename(from.constData(), to.constData());
    } else {
        // Fails with EEXIST when the name is taken, so no separate existence check, with a gap
        // before the move, is needed.
        result = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
        // After a link the staged path remains as a second name of the same file until the
        // destructor removes it.
        if (result != 0 && errno == EINVAL) {
            // A file system without the no-replace move: a hard link, which never replaces either.
            result = ::link(from.constData(), to.constData());
        }
    }
    if (result != 0) {
        throw FileConverterError::system(
            errno, QStringLiteral("Could not save “%1”").arg(QFileInfo(outputPath).fileName()));
    }
}

} // namespace larkspire
