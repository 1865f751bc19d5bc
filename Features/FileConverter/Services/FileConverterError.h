#pragma once

// A failed conversion: the error domain "Larkspire.FileConverter" with a code and the English message shown to
// the person. Converter codes 1 to 16 are the converter's own; a tool that exits with a non-zero status fails
// with its status as the code; a failure of the file system carries the system's error number; a cancelled
// conversion is a cancellation.

#include "Features/FileConverter/Services/FileConverterOutputFormat.h"

#include <QString>

namespace larkspire {

class FileConverterError {
public:
    enum class Kind {
        // The converter's own codes and the tools' exit statuses.
        converter,
        // A file-system call failed; the code is its errno.
        system,
        // The conversion was cancelled.
        cancelled,
    };

    static const QString domain;

    static FileConverterError converter(int code, QString message);
    static FileConverterError system(int errorNumber, const QString& action);
    static FileConverterError cancellation();

    // The converter's own errors, by code.
    static FileConverterError noSuchFile(); // 1
    static FileConverterError formatNotAvailable(FileConverterOutputFormat format); // 2
    static FileConverterError notAnImageFormat(); // 3
    static FileConverterError unreadableImage(); // 4
    static FileConverterError noImageWriter(); // 5
    static FileConverterError imageNotEncoded(); // 6
    static FileConverterError notAVideoFormat(); // 7
    static FileConverterError mediaNotExportable(); // 8
    static FileConverterError containerNotAvailable(FileConverterOutputFormat format); // 9
    static FileConverterError mediaNotExported(); // 10
    static FileConverterError exportInUnknownState(); // 11
    static FileConverterError notAnAudioFormat(); // 12
    static FileConverterError notAnArchiveFormat(); // 13
    static FileConverterError singleFilesOnly(FileConverterOutputFormat format); // 14
    static FileConverterError outputIsSource(); // 15
    static FileConverterError saveCancelled(); // 16

    Kind kind() const { return kind_; }
    int code() const { return code_; }
    // The localized description shown to the person.
    const QString& message() const { return message_; }
    bool isCancellation() const { return kind_ == Kind::cancelled; }

    bool operator==(const FileConverterError&) const = default;

private:
    FileConverterError(Kind kind, int code, QString message);

    Kind kind_;
    int code_;
    QString message_;
};

} // namespace larkspire
