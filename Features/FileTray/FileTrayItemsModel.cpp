#include "FileTrayItemsModel.h"

#include "Shared/Runtime/FileThumbnailImageProvider.h"
#include "Shared/Runtime/ThemeIconImageProvider.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMimeDatabase>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <utility>

namespace larkspire {

FileTrayItemsModel::FileTrayItemsModel(FileTrayViewModel& tray, FileThumbnails& thumbnails, QObject* parent)
    : QAbstractListModel(parent), tray_(tray), thumbnails_(thumbnails)
{
    subscriptions_.add(
        tray_.itemsPublisher().subscribe(this, [this](const QList<FileTrayItem>&) { rebuild(); }, {.dropFirst = true}));
    subscriptions_.add(
        tray_.selectionPublisher().subscribe(this, [this](const QSet<QUuid>&) { rebuild(); }, {.dropFirst = true}));
    rebuild();
}

int FileTrayItemsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant FileTrayItemsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size()) {
        return {};
    }
    const Row& row = rows_.at(index.row());
    switch (role) {
    case itemIDRole:
        return row.item.id.toString(QUuid::WithoutBraces);
    case displayNameRole:
        return row.item.displayName;
    case urlRole:
        return row.item.url;
    case summaryRole:
        return row.summary;
    case toolTipRole:
        return QString(QDir::cleanPath(row.item.path()) + u'\n' + row.summary);
    case isDirectoryRole:
        return row.item.isDirectory;
    case isImageRole:
        return row.isImage;
    case fileExistsRole:
        return row.fileExists;
    case isSelectedRole:
        return tray_.selectedItemIDs().contains(row.item.id);
    case canKeepCopyRole:
        return row.fileExists && row.item.removalPolicy == FileTrayRemovalPolicy::reference;
    case thumbnailSourceRole:
        if (row.isImage) {
            return FileThumbnailImageProvider::source(FileThumbnailImageProvider::Kind::image, row.path);
        }
        if (!row.isThumbnailAsked && row.fileExists && !row.item.isDirectory) {
            // Asked for once a tile shows the file, and answered after this read.
            row.isThumbnailAsked = true;
            QTimer::singleShot(0, this, [self = const_cast<FileTrayItemsModel*>(this), id = row.item.id] {
                self->requestDesktopThumbnail(id);
            });
        }
        return row.desktopThumbnail;
    case iconSourceRole:
        return row.iconSource;
    default:
        return {};
    }
}

QHash<int, QByteArray> FileTrayItemsModel::roleNames() const
{
    return {
        {itemIDRole, "itemID"},
        {displayNameRole, "displayName"},
        {urlRole, "url"},
        {summaryRole, "summary"},
        {toolTipRole, "toolTip"},
        {isDirectoryRole, "isDirectory"},
        {isImageRole, "isImage"},
        {fileExistsRole, "fileExists"},
        {isSelectedRole, "isSelected"},
        {canKeepCopyRole, "canKeepCopy"},
        {thumbnailSourceRole, "thumbnailSource"},
        {iconSourceRole, "iconSource"},
    };
}

std::optional<FileTrayItem> FileTrayItemsModel::item(int row) const
{
    if (row < 0 || row >= rows_.size()) {
        return std::nullopt;
    }
    return rows_.at(row).item;
}

namespace {

// The largest picture a tile decodes for its thumbnail, in pixels.
constexpr qint64 trayThumbnailPixelLimit = 50'000'000;

// Whether the tile can show the file itself: a picture whose header reads
// and whose size stays under the limit, so that no tile decodes a bomb or
// warns about a file that only has a picture's name.
bool isTrayThumbnailImage(const QFileInfo& file)
{
    // A FIFO or a device with a picture's name would block the open.
    if (!file.isFile()) {
        return false;
    }
    QImageReader reader(file.filePath());
    const QSize size = reader.size();
    return reader.canRead() && size.isValid()
        && static_cast<qint64>(size.width()) * size.height() <= trayThumbnailPixelLimit;
}

// The file type's icon; a folder's is the folder's.
QString trayIconSource(const QFileInfo& file, bool isDirectory)
{
    static const QMimeDatabase types;
    return ThemeIconImageProvider::fileTypeSource(isDirectory
            ? types.mimeTypeForName(QStringLiteral("inode/directory"))
            : types.mimeTypeForFile(file, QMimeDatabase::MatchExtension));
}

} // namespace

void FileTrayItemsModel::rebuild()
{
    // A file unchanged since the last rebuild keeps its answers: a selection
    // click opens no file's header again.
    QHash<QUuid, Row> previous;
    for (const Row& row : std::as_const(rows_)) {
        previous.insert(row.item.id, row);
    }
    decltype(rows_) rows;
    rows.reserve(tray_.items().size());
    for (const FileTrayItem& item : tray_.items()) {
        const QFileInfo file(QDir::cleanPath(item.path()));
        const bool exists = file.exists();
        Row row {item, exists, false, {}, item.metadataSummary(), file.filePath(),
            exists ? file.lastModified() : QDateTime(), exists ? file.size() : -1, {}, false};
        const auto kept = previous.constFind(item.id);
        if (kept != previous.cend() && kept->path == row.path && kept->modified == row.modified
            && kept->size == row.size) {
            row.isImage = kept->isImage;
            row.iconSource = kept->iconSource;
            row.desktopThumbnail = kept->desktopThumbnail;
            row.isThumbnailAsked = kept->isThumbnailAsked;
        } else {
            row.isImage = exists && !item.isDirectory && isTrayThumbnailImage(file);
            row.iconSource = trayIconSource(file, item.isDirectory);
        }
        rows.append(std::move(row));
    }
    if (!followInPlace(rows)) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
}

void FileTrayItemsModel::requestDesktopThumbnail(const QUuid& id)
{
    const auto shown = [this, id] {
        return std::find_if(rows_.begin(), rows_.end(), [&id](const Row& row) { return row.item.id == id; });
    };
    const auto asked = shown();
    if (asked == rows_.end()) {
        return;
    }
    const auto ready = [this, shown, path = asked->path, modified = asked->modified](const QString& imagePath) {
        const auto found = shown();
        // A file changed since it was asked for is asked for anew.
        if (found == rows_.end() || found->path != path || found->modified != modified || imagePath.isEmpty()) {
            return;
        }
        // The kept image is decoded off the main thread at the size it is shown at, as the downloads' is.
        found->desktopThumbnail
            = FileThumbnailImageProvider::source(FileThumbnailImageProvider::Kind::image, imagePath);
        const QModelIndex changed = index(int(found - rows_.begin()));
        Q_EMIT dataChanged(changed, changed, {thumbnailSourceRole});
    };
    thumbnails_.requestThumbnail(asked->path, thumbnailPixelSize, this, ready);
}

bool FileTrayItemsModel::followInPlace(QList<Row> rows)
{
    QSet<QUuid> next;
    for (const Row& row : std::as_const(rows)) {
        next.insert(row.item.id);
    }
    QList<QUuid> staying;
    for (const Row& row : std::as_const(rows_)) {
        if (next.contains(row.item.id)) {
            staying.append(row.item.id);
        }
    }
    QList<QUuid> stayingInNextOrder;
    for (const Row& row : std::as_const(rows)) {
        if (std::find(staying.cbegin(), staying.cend(), row.item.id) != staying.cend()) {
            stayingInNextOrder.append(row.item.id);
        }
    }
    if (staying != stayingInNextOrder) {
        return false;
    }
    // No tile that stays is destroyed, so a press or a drag that is still running goes on.
    for (qsizetype row = rows_.size() - 1; row >= 0; --row) {
        if (!next.contains(rows_.at(row).item.id)) {
            beginRemoveRows({}, int(row), int(row));
            rows_.removeAt(row);
            endRemoveRows();
        }
    }
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (row >= rows_.size() || rows_.at(row).item.id != rows.at(row).item.id) {
            beginInsertRows({}, int(row), int(row));
            rows_.insert(row, rows.at(row));
            endInsertRows();
        }
    }
    rows_ = std::move(rows);
    if (!rows_.isEmpty()) {
        Q_EMIT dataChanged(index(0), index(int(rows_.size()) - 1));
    }
    return true;
}

} // namespace larkspire
