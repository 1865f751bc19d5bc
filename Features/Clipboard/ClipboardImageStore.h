#pragma once

// Keeps a copied image itself, as a PNG file named by its fingerprint in the
// program's data folder, so that it can be pasted back later. A PNG of at most
// 16 MiB is kept as copied; anything else is re-encoded at most 4096 pixels on
// its longer side. The local database removes the file with its row.

#include "Core/Data/ClipboardItem.h"

#include <QString>

namespace larkspire {

class LocalDataStore;

class ClipboardImageStore {
public:
    static constexpr qsizetype maximumKeptPngBytes = 16777216;
    static constexpr int maximumKeptDimension = 4096;

    explicit ClipboardImageStore(QString folder);
    // "ClipboardImages" beside the database file.
    static QString folderFor(const LocalDataStore& store);

    const QString& folder() const { return folder_; }
    // The item with its image's file as source; unchanged (and logged) when
    // it holds no image data or the file cannot be written.
    ClipboardItem keep(const ClipboardItem& item) const;

private:
    QString folder_;
};

} // namespace larkspire
