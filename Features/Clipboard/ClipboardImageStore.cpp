/*
 * Writes a copied image to a PNG file and returns an item that points to that file instead of
 * carrying the bytes. keep chooses between the copied bytes and a re-encoded image, writes the
 * file, and changes a copy of the item only after the write succeeds.
 */
#include "ClipboardImageStore.h"

#include "ClipboardImageReader.h"

#include "Core/Data/LocalDataStore.h"
#include "Foundation/Logging.h"
#include "Foundation/OwnerOnlyFiles.h"

#include <QDir>
#include <QFileInfo>

namespace larkspire {

LARKSPIRE_LOGGER(lcClipboardImageStore, "larkspire.feature.clipboard")

ClipboardImageStore::ClipboardImageStore(QString folder) : folder_(QDir::cleanPath(std::move(folder)))
{
}

QString ClipboardImageStore::folderFor(const LocalDataStore& store)
{
    return QFileInfo(store.databasePath()).absolutePath() + QStringLiteral("/ClipboardImages");
}

ClipboardItem ClipboardImageStore::keep(const ClipboardItem& item) const
{
    const auto* image = std::get_if<ClipboardImageReference>(&item.payload);
    // An image that already has a source is left alone, as is any other payload.
    if (image == nullptr || !image->originalImageData || image->sourceURL) {
        return item;
    }
    const QByteArray& original = *image->originalImageData;
    std::optional<QByteArray> png;
    if (original.startsWith("\x89PNG\r\n\x1a\n") && original.size() <= maximumKeptPngBytes) {
        png = original;
    } else {
        // A 6000 x 4000 TIFF is kept at 4096 x 2730. If decoding fails, png stays empty and the
        // check below returns the item unchanged.
        png = ClipboardImageReader::png(ClipboardImageReader::decoded(original, maximumKeptDimension));
    }
    const QString path = QDir(folder_).filePath(item.fingerprint + QStringLiteral(".png"));
    // The order matters: nothing is created on disk without bytes to write, and the folder must
    // exist before the file.
    if (!png || !OwnerOnlyFiles::createFolder(folder_) || !OwnerOnlyFiles::writeAtomically(path, *png)) {
        qCWarning(lcClipboardImageStore) << "Could not keep a copied image; it stays a preview" << privateValue(path);
        return item;
    }
    ClipboardItem kept = item;
    // The pixel size in the reference stays that of the copied image, even where the file holds a
    // smaller one.
    auto& keptImage = std::get<ClipboardImageReference>(kept.payload);
    keptImage.sourceURL = QUrl::fromLocalFile(path);
    // The bytes are in the file now; the item need not carry them further.
    keptImage.originalImageData.reset();
    return kept;
}

} // namespace larkspire
