/*
 * Builds the error values that conversion steps throw. The named factories each fix a code and a
 * message and go through converter(), while system() and cancellation() set the other two kinds.
 * The constructor is private, so new errors are made here. Look at the kind before the code,
 * because the number ranges overlap: 2 can be an unavailable format, a tool's exit status or the
 * errno ENOENT.
 */
#include "Features/FileConverter/Services/FileConverterError.h"

#include <cstring>

namespace larkspire {

const QString FileConverterError::domain = QStringLiteral("Larkspire.FileConverter");

FileConverterError::FileConverterError(Kind kind, int code, QString message)
    : kind_(kind), code_(code), message_(std::move(message))
{
}

FileConverterError FileConverterError::converter(int code, QString message)
{
    return {Kind::converter, code, std::move(message)};
}

// Pass the errno saved right after the failing call, since later calls may overwrite it. The
// system's text comes in the locale's encoding, hence fromLocal8Bit; ENOENT with the action "Open"
// reads "Open: No such file or directory" in an English locale.
FileConverterError FileConverterError::system(int errorNumber, const QString& action)
{
    return {
        Kind::system, errorNumber, action + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errorNumber))};
}

// Callers recognise this by its kind, which lets them rethrow it where they would turn another
// failure into a plain "no". The code 0 carries no meaning of its own.
FileConverterError FileConverterError::cancellation()
{
    return {Kind::cancelled, 0, QStringLiteral("Conversion was cancelled.")};
}

FileConverterError FileConverterError::noSuchFile()
{
    return converter(1, QStringLiteral("Choose a file or folder to convert."));
}

FileConverterError FileConverterError::formatNotAvailable(FileConverterOutputFormat format)
{
    return converter(2, title(format) + QStringLiteral(" is not available for this file."));
}

FileConverterError FileConverterError::notAnImageFormat()
{
    return converter(3, QStringLiteral("Choose an image output format."));
}

FileConverterError FileConverterError::unreadableImage()
{
    return converter(4, QStringLiteral("Could not read this image."));
}

FileConverterError FileConverterError::noImageWriter()
{
    return converter(5, QStringLiteral("Could not create this image format."));
}

FileConverterError FileConverterError::imageNotEncoded()
{
    return converter(6, QStringLiteral("Could not encode this image."));
}

FileConverterError FileConverterError::notAVideoFormat()
{
    return converter(7, QStringLiteral("Choose a video output format."));
}

FileConverterError FileConverterError::mediaNotExportable()
{
    return converter(8, QStringLiteral("This media file cannot be exported on this computer."));
}

// The message has the same wording as formatNotAvailable(), so the code, 9 instead of 2, is what
// tells the two apart.
FileConverterError FileConverterError::containerNotAvailable(FileConverterOutputFormat format)
{
    return converter(9, title(format) + QStringLiteral(" is not available for this file."));
}

FileConverterError FileConverterError::mediaNotExported()
{
    return converter(10, QStringLiteral("Could not export this media file."));
}

FileConverterError FileConverterError::exportInUnknownState()
{
    return converter(11, QStringLiteral("Media export finished in an unknown state."));
}

FileConverterError FileConverterError::notAnAudioFormat()
{
    return converter(12, QStringLiteral("Choose an audio output format."));
}

FileConverterError FileConverterError::notAnArchiveFormat()
{
    return converter(13, QStringLiteral("Choose an archive output format."));
}

FileConverterError FileConverterError::singleFilesOnly(FileConverterOutputFormat format)
{
    return converter(14, title(format) + QStringLiteral(" can archive single files only. Use TAR or ZIP for folders."));
}

FileConverterError FileConverterError::outputIsSource()
{
    return converter(15, QStringLiteral("Choose a different output file."));
}

// Reads like cancellation() but is of the converter kind: isCancellation() is false for it, and
// code that singles out cancellations handles it as an ordinary failure.
FileConverterError FileConverterError::saveCancelled()
{
    return converter(16, QStringLiteral("Conversion was cancelled."));
}

} // namespace larkspire
