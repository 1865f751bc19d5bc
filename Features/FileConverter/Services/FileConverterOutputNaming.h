#pragma once

// What a converted file is called: the source's name without its last extension, the suffix (trimmed, and
// without "/" or NUL, so the name stays one path component in the output's folder), a dot and the format's
// extension; and the numbered names ("photo-converted-1.jpg") tried when that one is taken.

#include "Features/FileConverter/Services/FileConverterOutputFormat.h"

#include <QString>

namespace larkspire {

class FileConverterOutputNaming {
public:
    FileConverterOutputNaming() = delete;

    // "archive.tar.gz" → "archive.tar"; a name with no extension (or only a leading dot) stays whole.
    static QString baseName(const QString& fileName);
    static QString proposedName(const QString& sourcePath, const QString& suffix, FileConverterOutputFormat format);
    // The first of folder/base-1.ext, base-2.ext, … at which nothing exists.
    static QString uniquePath(const QString& takenPath, FileConverterOutputFormat format);
    // Whether anything (a file, a folder, a dangling link) is at the path.
    static bool exists(const QString& path);
};

} // namespace larkspire
