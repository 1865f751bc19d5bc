#include "ClipboardHistoryRowsModel.h"

#include "ClipboardHistoryImageCache.h"
#include "ClipboardHistoryRowTitle.h"
#include "ClipboardRelativeDate.h"

#include "Shared/Colors/LocalColorConversion.h"

#include <QIcon>
#include <QMimeDatabase>
#include <QTextBoundaryFinder>

namespace larkspire {

namespace {

QString kindName(ClipboardContentKind kind)
{
    switch (kind) {
    case ClipboardContentKind::text:
        return QStringLiteral("text");
    case ClipboardContentKind::url:
        return QStringLiteral("url");
    case ClipboardContentKind::image:
        return QStringLiteral("image");
    case ClipboardContentKind::file:
        return QStringLiteral("file");
    }
    return {};
}

qsizetype graphemeCount(const QString& text, qsizetype limit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1 && count <= limit) {
        ++count;
    }
    return count;
}

QImage fileIcon(const QUrl& file)
{
    static const QMimeDatabase mimeTypes;
    const QMimeType type = mimeTypes.mimeTypeForFile(file.toLocalFile());
    const QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    return icon.isNull() ? QImage() : icon.pixmap(48, 48).toImage();
}

} // namespace

ClipboardHistoryRowsModel::ClipboardHistoryRowsModel(Clock now, QObject* parent)
    : QAbstractListModel(parent), now_(now ? std::move(now) : Clock([] { return QDateTime::currentDateTimeUtc(); }))
{
}

void ClipboardHistoryRowsModel::setRecords(const QList<ClipboardHistoryRecord>& records)
{
    if (records == records_) {
        return;
    }
    beginResetModel();
    records_ = records;
    endResetModel();
}

int ClipboardHistoryRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(records_.size());
}

std::optional<QColor> ClipboardHistoryRowsModel::swatch(const ClipboardHistoryRecord& record)
{
    if (record.kind != ClipboardContentKind::text || !record.text
        || graphemeCount(*record.text, swatchTextLimit) > swatchTextLimit) {
        return std::nullopt;
    }
    const std::optional<SrgbColor> color = LocalColorConversion::color(*record.text);
    return color ? std::optional(color->toQColor()) : std::nullopt;
}

QVariant ClipboardHistoryRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= records_.size()) {
        return {};
    }
    const ClipboardHistoryRecord& record = records_[index.row()];
    switch (role) {
    case FingerprintRole:
        return record.fingerprint;
    case KindRole:
        return kindName(record.kind);
    case TitleRole:
        return ClipboardHistoryRowTitle::title(record, QString(), QString());
    case TitleKeyRole:
        if ((record.text && !record.text->isEmpty()) || record.fileURL) {
            return QString();
        }
        return record.kind == ClipboardContentKind::image ? QStringLiteral("clipboardHistory.image")
                                                          : QStringLiteral("clipboardHistory.item");
    case SourceNameRole:
        return record.sourceApplication ? record.sourceApplication->name.value_or(QString()) : QString();
    case RelativeDateRole:
        return ClipboardRelativeDate::text(record.capturedAt, now_(), QLocale());
    case IsReplayableRole:
        return record.isReplayable();
    case PinnedRole:
        return record.pinned;
    case HasSwatchRole:
        return swatch(record).has_value();
    case SwatchColorRole:
        return QVariant::fromValue(swatch(record).value_or(QColor(Qt::transparent)));
    case ThumbnailRole:
        return QVariant::fromValue(
            record.kind == ClipboardContentKind::image ? ClipboardHistoryImageCache::shared().image(record) : QImage());
    case FileIconRole:
        return QVariant::fromValue(
            record.kind == ClipboardContentKind::file && record.fileURL ? fileIcon(*record.fileURL) : QImage());
    default:
        return {};
    }
}

QHash<int, QByteArray> ClipboardHistoryRowsModel::roleNames() const
{
    return {
        {FingerprintRole, "fingerprint"},
        {KindRole, "kind"},
        {TitleRole, "title"},
        {TitleKeyRole, "titleKey"},
        {SourceNameRole, "sourceName"},
        {RelativeDateRole, "relativeDate"},
        {IsReplayableRole, "isReplayable"},
        {PinnedRole, "pinned"},
        {HasSwatchRole, "hasSwatch"},
        {SwatchColorRole, "swatchColor"},
        {ThumbnailRole, "thumbnail"},
        {FileIconRole, "fileIcon"},
    };
}

} // namespace larkspire
