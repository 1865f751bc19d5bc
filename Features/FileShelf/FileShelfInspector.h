#pragma once

// Reads one file for the shelf: its type, size, dates and pixel size and, for
// an image within the limits, the text it shows. Never fails: a file that
// cannot be read, or an inspection cancelled before the read or after the
// recognition, gives the failed inspection (every fact absent), and a failed
// recognition gives the status `failed` with the other facts kept. Runs on the
// calling (background) thread and blocks it while the text is recognised.

#include "Features/FileTray/FileTrayItem.h"

#include <QString>

#include <optional>

namespace larkspire {

class CancellableFileShelfTextRecognizer;

struct FileShelfInspection {
    FileShelfMetadata metadata;
    // The recognised text; present only when recognition ran and succeeded.
    std::optional<QString> ocrText;

    bool operator==(const FileShelfInspection&) const = default;

    static FileShelfInspection failed();
};

class FileShelfInspector {
public:
    // An image larger than either is not read for text.
    static constexpr qint64 largestByteCountForText = 26'214'400;
    static constexpr qint64 largestPixelCountForText = 50'000'000;

    static FileShelfInspection inspect(const QString& path, CancellableFileShelfTextRecognizer& recognizer);
};

} // namespace larkspire
