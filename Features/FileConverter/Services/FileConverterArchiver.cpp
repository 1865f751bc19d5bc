/*
 * Picks the command line for the requested archive format and lets the process runner carry it out
 * in a child process. The tar tools change into the source's parent folder first, so entries start
 * at the bare name; gzip's output is directed to the target file instead. Errors from the runner
 * pass through unchanged.
 */
#include "Features/FileConverter/Services/FileConverterArchiver.h"

#include "Features/FileConverter/Services/FileConverterError.h"
#include "Features/FileConverter/Services/FileConverterProcessRunner.h"

#include <QFileInfo>

namespace larkspire {

void FileConverterArchiver::convertArchive(const QString& sourcePath, bool isDirectory,
    FileConverterOutputFormat format, const QString& outputPath, FileConverterCancellation& cancellation)
{
    // "/data/trip/photos" splits into "/data/trip" for -C and "photos" as the entry. The path must
    // not end in a slash, or fileName() is empty.
    const QFileInfo source(sourcePath);
    const QString parent = source.path();
    const QString name = source.fileName();
    // "--" ends the options: a name that starts with a dash is stored as named.
    switch (format) {
    case FileConverterOutputFormat::zip:
        FileConverterProcessRunner::run(QStringLiteral("/usr/bin/bsdtar"),
            {QStringLiteral("-c"), QStringLiteral("--format"), QStringLiteral("zip"), QStringLiteral("-f"), outputPath,
                QStringLiteral("-C"), parent, QStringLiteral("--"), name},
            std::nullopt, cancellation);
        return;
    case FileConverterOutputFormat::tar:
    case FileConverterOutputFormat::tarGzip:
        FileConverterProcessRunner::run(QStringLiteral("/usr/bin/tar"),
            {format == FileConverterOutputFormat::tar ? QStringLiteral("-cf") : QStringLiteral("-czf"), outputPath,
                QStringLiteral("-C"), parent, QStringLiteral("--"), name},
            std::nullopt, cancellation);
        return;
    case FileConverterOutputFormat::gzip:
        if (isDirectory) {
            throw FileConverterError::singleFilesOnly(format);
        }
        // With -c gzip writes to standard output and leaves the source in place, so the output
        // path goes to the runner, not into the arguments.
        FileConverterProcessRunner::run(
            QStringLiteral("/usr/bin/gzip"), {QStringLiteral("-c"), sourcePath}, outputPath, cancellation);
        return;
    default:
        throw FileConverterError::notAnArchiveFormat();
    }
}

} // namespace larkspire
