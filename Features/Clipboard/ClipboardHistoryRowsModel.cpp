/*
 * Turns a list of history records into rows for a view, and changes the held list step by step,
 * matching rows by fingerprint. setRecords takes the wanted list, sets the animation flag, then
 * announces removals, insertions, moves and content changes one row at a time. data works out what
 * a row shows from its record when asked, so titles, ages, swatches and icons are not stored in
 * the rows. The helpers ahead of the class supply kind names, a bounded character count and themed
 * file icons.
 */
#include "ClipboardHistoryRowsModel.h"

#include "ClipboardHistoryImageCache.h"
#include "ClipboardHistoryRowTitle.h"
#include "ClipboardRelativeDate.h"

#include "Shared/Colors/LocalColorConversion.h"

#include <QIcon>
#include <QMimeDatabase>
#include <QSet>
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

// Counts characters as a reader sees them, so an emoji built from several code points is one. The
// count stops at limit + 1, which is enough to tell that a text is too long: with a limit of 64, a
// text of 70 returns 65.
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
    // The icon of the exact type comes first, then the generic one of its family; if the theme has
    // neither, the result is a null image.
    const QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    return icon.isNull() ? QImage() : icon.pixmap(48, 48).toImage();
}

} // namespace

// An empty clock is replaced by the current UTC time, so now_ can be called without a check.
ClipboardHistoryRowsModel::ClipboardHistoryRowsModel(Clock now, QObject* parent)
    : QAbstractListModel(parent), now_(now ? std::move(now) : Clock([] { return QDateTime::currentDateTimeUtc(); }))
{
}

// Edits records_ in place until it equals the wanted list. From [A, B, C] to [C, A]: B is removed,
// C moves from row 1 to row 0, and A is then already in place. Rows are matched by fingerprint
// alone, so a list is expected to hold each fingerprint once.
void ClipboardHistoryRowsModel::setRecords(const QList<ClipboardHistoryRecord>& records, bool animated)
{
    if (records == records_) {
        return;
    }
    // Set before the first row signal, so that a view reacting to the changes already sees the
    // right value. An unchanged list returns earlier and leaves the flag as it was.
    setAnimatesChanges(animated);
    QSet<QString> kept;
    for (const ClipboardHistoryRecord& record : records) {
        kept.insert(record.fingerprint);
    }
    // First the rows that go, from the end, then each wanted row into its place.
    for (qsizetype row = records_.size() - 1; row >= 0; --row) {
        // Going from the end keeps the indexes still to be visited valid after a removal.
        if (!kept.contains(records_[row].fingerprint)) {
            beginRemoveRows({}, int(row), int(row));
            records_.removeAt(row);
            endRemoveRows();
        }
    }
    for (qsizetype row = 0; row < records.size(); ++row) {
        const ClipboardHistoryRecord& wanted = records[row];
        qsizetype found = -1;
        // Rows before this one already match the wanted list, so the search starts here and a
        // match is at this row or below it.
        for (qsizetype at = row; at < records_.size(); ++at) {
            if (records_[at].fingerprint == wanted.fingerprint) {
                found = at;
                break;
            }
        }
        if (found < 0) {
            beginInsertRows({}, int(row), int(row));
            records_.insert(row, wanted);
            endInsertRows();
            continue;
        }
        if (found != row) {
            // The move is always upwards (found > row), so the destination row means the same to
            // beginMoveRows and to QList::move. A downward move would need row + 1 in the signal.
            beginMoveRows({}, int(found), int(found), {}, int(row));
            records_.move(found, row);
            endMoveRows();
        }
        // A row with the same fingerprint can still differ in other fields, such as its pin; it is
        // then updated where it stands.
        if (!(records_[row] == wanted)) {
            records_[row] = wanted;
            Q_EMIT dataChanged(index(int(row)), index(int(row)));
        }
    }
}

void ClipboardHistoryRowsModel::setAnimatesChanges(bool animated)
{
    if (animatesChanges_ != animated) {
        animatesChanges_ = animated;
        Q_EMIT animatesChangesChanged();
    }
}

int ClipboardHistoryRowsModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(records_.size());
}

std::optional<QColor> ClipboardHistoryRowsModel::swatch(const ClipboardHistoryRecord& record)
{
    // The length test comes before the colour parser, so long texts never reach it.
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
        // The fallbacks are empty because TitleKeyRole supplies a text key in their place.
        return ClipboardHistoryRowTitle::title(record, QString(), QString());
    case TitleKeyRole:
        // This condition mirrors the order in ClipboardHistoryRowTitle::title and must change with
        // it, or a row could have both a title and a key, or neither.
        if ((record.text && !record.text->isEmpty()) || record.fileURL) {
            return QString();
        }
        return record.kind == ClipboardContentKind::image ? QStringLiteral("clipboardHistory.image")
                                                          : QStringLiteral("clipboardHistory.item");
    case SourceNameRole:
        return record.sourceApplication ? record.sourceApplication->name.value_or(QString()) : QString();
    case RelativeDateRole:
        // The age is measured against the clock at each read, so it is as fresh as the view's last
        // request.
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
