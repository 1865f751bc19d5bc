/*
 * Collects a file's facts and, where they allow it, the text in its image. Type, byte count and
 * pixel size are read first because they decide whether the costly recognition runs at all.
 * Cancellation is checked on entry and again after recognition.
 */
#include "Features/FileShelf/FileShelfInspector.h"

#include "Features/FileShelf/CancellableFileShelfTextRecognizer.h"
#include "Features/FileShelf/FileShelfContentType.h"
#include "Foundation/PerceivedCharacters.h"

#include <QFileInfo>
#include <QImageReader>

namespace larkspire {

FileShelfInspection FileShelfInspection::failed()
{
    FileShelfInspection failure;
    failure.metadata.ocrStatus = FileShelfOCRStatus::failed;
    return failure;
}

namespace {

std::optional<QDateTime> fileShelfKnownDate(const QDateTime& date)
{
    // An invalid date, such as a birth time the file system does not record, becomes an absent
    // value.
    return date.isValid() ? std::optional(date) : std::nullopt;
}

bool fileShelfIsTooManyPixels(QSize size)
{
    // Widened before multiplying: 50,000 by 50,000 is 2,500,000,000, too much for a 32-bit int.
    // Exactly 50,000,000 pixels still passes, and an unknown size does not count as too large.
    return size.isValid()
        && qint64(size.width()) * qint64(size.height()) > FileShelfInspector::largestPixelCountForText;
}

} // namespace

FileShelfInspection FileShelfInspector::inspect(const QString& path, CancellableFileShelfTextRecognizer& recognizer)
{
    if (recognizer.isCancelled()) {
        return FileShelfInspection::failed();
    }
    QFileInfo info(path);
    // Each query asks the file system again, so the dates, read last, are those found after
    // recognition.
    info.setCaching(false);
    if (!info.exists()) {
        return FileShelfInspection::failed();
    }
    const bool isDirectory = info.isDir();
    const std::optional<FileShelfContentType> type = FileShelfContentType::of(path);
    const std::optional<qint64> byteCount = isDirectory ? std::nullopt : std::optional(info.size());
    // From the header alone: nothing is decoded for it.
    const QSize dimensions = isDirectory ? QSize() : QImageReader(path).size();

    FileShelfOCRStatus status = FileShelfOCRStatus::notApplicable;
    std::optional<QString> text;
    if (isDirectory || !type || !type->isImage) {
        status = FileShelfOCRStatus::notApplicable;
    } else if ((byteCount && *byteCount > largestByteCountForText) || fileShelfIsTooManyPixels(dimensions)) {
        status = FileShelfOCRStatus::skippedTooLarge;
    } else {
        const CancellableFileShelfTextRecognizer::Outcome outcome = recognizer.recognizeText(path);
        if (outcome.failure) {
            status = FileShelfOCRStatus::failed;
        } else {
            // Empty text is still stored as present; the status noText tells it apart from a
            // recognition that did not run.
            text = outcome.text;
            status = outcome.text.isEmpty() ? FileShelfOCRStatus::noText : FileShelfOCRStatus::ready;
        }
    }
    // Checked before the outcome is used, so a cancelled run is not reported as a failed
    // recognition with its facts kept.
    if (recognizer.isCancelled()) {
        return FileShelfInspection::failed();
    }
    FileShelfMetadata metadata {
        .contentTypeIdentifier = type ? std::optional(type->identifier) : std::nullopt,
        .byteCount = byteCount,
        .createdAt = fileShelfKnownDate(info.birthTime()),
        .modifiedAt = fileShelfKnownDate(info.lastModified()),
        .pixelWidth = dimensions.isValid() ? std::optional(dimensions.width()) : std::nullopt,
        .pixelHeight = dimensions.isValid() ? std::optional(dimensions.height()) : std::nullopt,
        .ocrCharacterCount = text ? PerceivedCharacters::count(*text) : 0,
        .ocrStatus = status,
    };
    return {metadata, text};
}

} // namespace larkspire
