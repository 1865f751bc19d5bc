#pragma once

// Packs a file or folder into ZIP (bsdtar), TAR or TAR.GZ (GNU tar), each holding the source under its own
// name at the top level, or compresses a single file to GZ (gzip). Runs on the conversion's worker thread.

#include "Features/FileConverter/Services/FileConverterCancellation.h"
#include "Features/FileConverter/Services/FileConverterOutputFormat.h"

#include <QString>

namespace larkspire {

class FileConverterArchiver {
public:
    FileConverterArchiver() = delete;

    // Throws FileConverterError: 13 for a format outside the archives, 14 for a folder to GZ, or the tool's.
    static void convertArchive(const QString& sourcePath, bool isDirectory, FileConverterOutputFormat format,
        const QString& outputPath, FileConverterCancellation& cancellation);
};

} // namespace larkspire
