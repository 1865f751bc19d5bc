#pragma once

// One entry of the file tray: a file the user parked in the notch, either the
// user's own file where it lies (`reference`) or a file the tray keeps in its
// own folder. Items are values; every item is built by make(), which asks the
// file system whether the path is a folder and gives a reference a bookmark
// that finds the file again after it moved.

#include "Core/Notch/RawValueEnum.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace larkspire {

// What removing an item does to its file.
enum class FileTrayRemovalPolicy {
    // The user's file where it lies: left untouched.
    reference,
    // The tray's own copy inside its folder: deleted.
    deleteCopy,
    // The user's file, moved into the tray's folder: moved to the Trash; an
    // item dragged out as a move is forgotten.
    trashMovedOriginal,
};

template <> struct RawValueCases<FileTrayRemovalPolicy> {
    static constexpr std::array cases {
        RawValueCase {FileTrayRemovalPolicy::reference, std::u16string_view(u"reference")},
        RawValueCase {FileTrayRemovalPolicy::deleteCopy, std::u16string_view(u"deleteCopy")},
        RawValueCase {FileTrayRemovalPolicy::trashMovedOriginal, std::u16string_view(u"trashMovedOriginal")},
    };
};

// The outcome of reading text in the item's file, set by the file shelf.
enum class FileShelfOCRStatus { notApplicable, ready, noText, sensitive, skippedTooLarge, failed };

template <> struct RawValueCases<FileShelfOCRStatus> {
    static constexpr std::array cases {
        RawValueCase {FileShelfOCRStatus::notApplicable, std::u16string_view(u"notApplicable")},
        RawValueCase {FileShelfOCRStatus::ready, std::u16string_view(u"ready")},
        RawValueCase {FileShelfOCRStatus::noText, std::u16string_view(u"noText")},
        RawValueCase {FileShelfOCRStatus::sensitive, std::u16string_view(u"sensitive")},
        RawValueCase {FileShelfOCRStatus::skippedTooLarge, std::u16string_view(u"skippedTooLarge")},
        RawValueCase {FileShelfOCRStatus::failed, std::u16string_view(u"failed")},
    };
};

// What the file shelf learned about an item's file.
struct FileShelfMetadata {
    // Uniform type identifier ("public.png").
    std::optional<QString> contentTypeIdentifier;
    std::optional<qint64> byteCount;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> modifiedAt;
    std::optional<int> pixelWidth;
    std::optional<int> pixelHeight;
    int ocrCharacterCount = 0;
    FileShelfOCRStatus ocrStatus = FileShelfOCRStatus::notApplicable;

    bool operator==(const FileShelfMetadata&) const = default;
};

struct FileTrayItem {
    QUuid id;
    // Standardised: no "." or ".." components, symbolic links kept.
    QUrl url;
    QString displayName;
    // A folder existed at the path when the item was built.
    bool isDirectory = false;
    // Only references carry one (FileTrayBookmark).
    std::optional<QByteArray> bookmarkData;
    std::optional<FileShelfMetadata> metadata;
    FileTrayRemovalPolicy removalPolicy = FileTrayRemovalPolicy::reference;

    bool operator==(const FileTrayItem&) const = default;

    // The one rule every item is built by: the URL standardised, the folder
    // flag and name read from the file system, and a reference given a new
    // bookmark when none is handed in (the two other policies never get one).
    static FileTrayItem make(const QUuid& id, const QUrl& url, FileTrayRemovalPolicy policy,
        std::optional<QByteArray> bookmarkData = std::nullopt,
        std::optional<FileShelfMetadata> metadata = std::nullopt);

    // The local path of the URL.
    QString path() const { return url.toLocalFile(); }
    // The one-line summary under the item: "File unavailable", "Processing…",
    // or the type, the size and the text status joined by " · ".
    QString metadataSummary() const;
};

// File URLs as the tray keeps them: "." and ".." components resolved, symbolic
// links kept, a trailing "/" kept for a folder URL.
QUrl standardizedFileURL(const QUrl& url);
// The path with its symbolic links resolved as far as it exists, standardised:
// two URLs name one tray entry when these are equal.
QString canonicalFilePath(const QUrl& url);

} // namespace larkspire

Q_DECLARE_METATYPE(larkspire::FileTrayItem)
