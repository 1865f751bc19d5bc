/*
 * Builds tray items from URLs and words their summaries. make() stores the standardised URL, in
 * which a symbolic link stays a link, while canonicalFilePath() follows links so that entries can
 * be compared. The folder flag and name are read once, in make(); metadataSummary() asks the disk
 * again on each call whether the file exists.
 */
#include "FileTrayItem.h"

#include "FileTrayBookmark.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <filesystem>
#include <system_error>

namespace larkspire {

QUrl standardizedFileURL(const QUrl& url)
{
    if (!url.isLocalFile()) {
        return url;
    }
    const QString path = url.toLocalFile();
    QString cleaned = QDir::cleanPath(path);
    // cleanPath drops the final "/", so "/a/b/../c/" becomes "/a/c" and gets it back here. The
    // root is left out, as it would turn into "//".
    if (path.endsWith(u'/') && cleaned != u"/") {
        cleaned.append(u'/');
    }
    return QUrl::fromLocalFile(cleaned);
}

QString canonicalFilePath(const QUrl& url)
{
    // Cleaned once more to lose a folder's final "/", so "/a/c/" and "/a/c" compare equal.
    const QString path = QDir::cleanPath(standardizedFileURL(url).toLocalFile());
    std::error_code error;
    const std::filesystem::path resolved
        = std::filesystem::weakly_canonical(QFile::encodeName(path).toStdString(), error);
    // With the error code overload a failure, such as a loop of links, does not throw; the
    // unresolved path serves instead.
    if (error) {
        return path;
    }
    return QDir::cleanPath(QFile::decodeName(QByteArray::fromStdString(resolved.native())));
}

FileTrayItem FileTrayItem::make(const QUuid& id, const QUrl& url, FileTrayRemovalPolicy policy,
    std::optional<QByteArray> bookmarkData, std::optional<FileShelfMetadata> metadata)
{
    FileTrayItem item;
    item.id = id;
    item.url = standardizedFileURL(url);
    const QString path = QDir::cleanPath(item.url.toLocalFile());
    const QFileInfo info(path);
    item.isDirectory = info.isDir();
    item.displayName = info.fileName();
    if (item.displayName.isEmpty()) {
        item.displayName = QFileInfo(info.path()).fileName();
    }
    if (policy == FileTrayRemovalPolicy::reference) {
        // A bookmark handed in is kept unchecked. A new one is none when the file is missing, and
        // the reference is then built without it.
        item.bookmarkData = bookmarkData ? std::move(bookmarkData) : FileTrayBookmark::create(item.url);
    }
    item.metadata = std::move(metadata);
    item.removalPolicy = policy;
    return item;
}

QString FileTrayItem::metadataSummary() const
{
    const QFileInfo info(QDir::cleanPath(path()));
    if (!info.exists()) {
        return QStringLiteral("File unavailable");
    }
    if (!metadata) {
        return isDirectory ? QStringLiteral("Folder") : QStringLiteral("Processing\u2026");
    }
    QStringList parts;
    if (metadata->contentTypeIdentifier) {
        // "public.png" gives "PNG"; an identifier without any pieces adds nothing.
        const QStringList pieces = metadata->contentTypeIdentifier->split(u'.', Qt::SkipEmptyParts);
        if (!pieces.isEmpty()) {
            parts.append(pieces.last().toUpper());
        }
    }
    if (metadata->byteCount) {
        // Decimal file-size units, as file managers show sizes.
        parts.append(QLocale().formattedDataSize(*metadata->byteCount, 1, QLocale::DataSizeSIFormat));
    }
    switch (metadata->ocrStatus) {
    case FileShelfOCRStatus::ready:
        parts.append(QStringLiteral("Text found"));
        break;
    case FileShelfOCRStatus::sensitive:
        parts.append(QStringLiteral("Sensitive text"));
        break;
    case FileShelfOCRStatus::failed:
        parts.append(QStringLiteral("OCR unavailable"));
        break;
    case FileShelfOCRStatus::notApplicable:
    case FileShelfOCRStatus::noText:
    case FileShelfOCRStatus::skippedTooLarge:
        break;
    }
    if (parts.isEmpty()) {
        return isDirectory ? QStringLiteral("Folder") : QStringLiteral("File");
    }
    return parts.join(QStringLiteral(" \u00b7 "));
}

} // namespace larkspire
