/*
 * Creates the root, checks it and its parent, and only then makes the drop's folder inside. A
 * failure at any stage gives none and never falls back to another place.
 */
#include "Features/FileShelf/Basket/BasketIncomingFolder.h"

#include "Foundation/FileTreeCopy.h"
#include "Foundation/OwnerOnlyFiles.h"
#include "Foundation/PrivateTemporaryFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include <sys/stat.h>
#include <unistd.h>

namespace larkspire {

QString BasketIncomingFolder::defaultRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/Larkspire/Basket");
}

std::optional<QString> BasketIncomingFolder::make(const QString& root)
{
    if (root.isEmpty() || !OwnerOnlyFiles::createFolder(root)) {
        return std::nullopt;
    }
    // The parent is checked too, because one open to others would let them replace the root
    // itself.
    const QString parent = QFileInfo(root).absolutePath();
    if (!PrivateTemporaryFolder::isPrivate(parent) || !PrivateTemporaryFolder::isPrivate(root)) {
        return std::nullopt;
    }
    const QString folder = root + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // mkdir fails if anything already has the name, even a link, so success means this call made
    // the folder.
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0) {
        return std::nullopt;
    }
    return folder;
}

void BasketIncomingFolder::remove(const QString& folder)
{
    // Never through a link, whatever stands in the folder's place by now.
    FileTreeCopy::remove(folder);
}

} // namespace larkspire
