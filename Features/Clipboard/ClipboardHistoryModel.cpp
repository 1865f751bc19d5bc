/*
 * Holds the records read from the store and derives the visible list from them, the query and the
 * filter. That list is cached in `visible_`, which has to be reset whenever one of its three
 * sources changes, and is rebuilt at the next call of visible(). The selection is a fingerprint
 * and not an index, so it survives a reload that reorders the entries. Changes end in the
 * changed() signal, which views use to read everything again.
 */
#include "ClipboardHistoryModel.h"

#include "Core/Data/LocalDataStore.h"
#include "Foundation/Logging.h"

namespace larkspire {

LARKSPIRE_LOGGER(lcClipboardHistory, "larkspire.feature.clipboard")

namespace {

std::optional<qsizetype> indexOf(
    const QList<ClipboardHistoryRecord>& records, const std::optional<QString>& fingerprint)
{
    if (!fingerprint) {
        return std::nullopt;
    }
    for (qsizetype index = 0; index < records.size(); ++index) {
        if (records[index].fingerprint == *fingerprint) {
            return index;
        }
    }
    return std::nullopt;
}

} // namespace

ClipboardHistoryModel::ClipboardHistoryModel(LocalDataStore* store, bool isHistoryEnabled, QObject* parent)
    : QObject(parent), store_(store), isHistoryEnabled_(isHistoryEnabled)
{
    // No one can be connected yet, so the signal sent from here is not heard; whoever shows the
    // model reads its state first.
    reload();
    const QList<ClipboardHistoryRecord> shown = visible();
    selection_ = shown.isEmpty() ? std::nullopt : std::optional(shown.front().fingerprint);
}

const QList<ClipboardHistoryRecord>& ClipboardHistoryModel::visible() const
{
    if (!visible_) {
        visible_ = ClipboardHistoryFilters::filtered(records_, query_, filter_);
    }
    // The reference is good only until the cache is reset. Methods that go on to change the model
    // take a copy of the list, which is cheap because QList shares its data.
    return *visible_;
}

std::optional<ClipboardHistoryRecord> ClipboardHistoryModel::selectedRecord() const
{
    const auto index = indexOf(records_, selection_);
    return index ? std::optional(records_[*index]) : std::nullopt;
}

void ClipboardHistoryModel::setQuery(const QString& query)
{
    query_ = query;
    visible_.reset();
    keepSelectionVisible();
    Q_EMIT changed();
}

void ClipboardHistoryModel::setFilter(ClipboardHistoryFilter filter)
{
    filter_ = filter;
    visible_.reset();
    keepSelectionVisible();
    Q_EMIT changed();
}

void ClipboardHistoryModel::setSelection(const std::optional<QString>& fingerprint)
{
    // Taken as it is: the fingerprint is not checked against the visible rows.
    selection_ = fingerprint;
    Q_EMIT changed();
}

void ClipboardHistoryModel::reload()
{
    // Cleared before reading, so a failed read leaves an empty list and no outdated entries.
    records_.clear();
    visible_.reset();
    if (!isHistoryEnabled_ || store_ == nullptr) {
        Q_EMIT changed();
        return;
    }
    try {
        records_ = store_->records(listingLimit);
        visible_.reset();
    } catch (const LocalDataStoreError& error) {
        qCWarning(lcClipboardHistory) << "Could not read the clipboard history:" << error.text();
    }
    Q_EMIT changed();
}

void ClipboardHistoryModel::keepSelectionVisible()
{
    const QList<ClipboardHistoryRecord> shown = visible();
    if (shown.isEmpty()) {
        selection_.reset();
    } else if (!indexOf(shown, selection_)) {
        // A selection that the query or filter has hidden moves to the first row; one that is
        // still visible stays put.
        selection_ = shown.front().fingerprint;
    }
}

void ClipboardHistoryModel::moveSelection(qint64 step)
{
    const QList<ClipboardHistoryRecord> shown = visible();
    if (shown.isEmpty()) {
        return;
    }
    // Without a selection the start is -1, so Down gives row 0, and Up gives -2, clamped to 0.
    // Movement stops at the ends: in 10 rows, a step of 6 from row 7 gives 13, clamped to 9.
    const qint64 current = indexOf(shown, selection_).value_or(-1);
    const qint64 target = std::clamp(current + step, qint64(0), qint64(shown.size() - 1));
    setSelection(shown[target].fingerprint);
}

void ClipboardHistoryModel::cycleFilter(bool forward)
{
    const QList<ClipboardHistoryFilter> filters = ClipboardHistoryFilters::allCases();
    const qsizetype index = std::max<qsizetype>(filters.indexOf(filter_), 0);
    // Going back adds size - 1 to avoid a negative remainder: from index 0 of 6, (0 + 5) % 6 is 5,
    // the last filter.
    setFilter(filters[(index + (forward ? 1 : filters.size() - 1)) % filters.size()]);
}

void ClipboardHistoryModel::togglePin(const ClipboardHistoryRecord& record)
{
    if (store_ != nullptr) {
        try {
            store_->setPinned(!record.pinned, record.fingerprint);
        } catch (const LocalDataStoreError& error) {
            qCWarning(lcClipboardHistory) << "Could not pin a history entry:" << error.text();
        }
    }
    reload();
    // Unpinning under the pinned filter hides the entry, so the selection may have to move. The
    // second signal tells views about that, since reload() sent its own before.
    keepSelectionVisible();
    Q_EMIT changed();
}

void ClipboardHistoryModel::remove(const ClipboardHistoryRecord& record)
{
    // The row has to be found before the reload, while the entry is still listed.
    const auto index = indexOf(visible(), record.fingerprint);
    if (store_ != nullptr) {
        try {
            store_->deleteRecord(record.fingerprint);
        } catch (const LocalDataStoreError& error) {
            qCWarning(lcClipboardHistory) << "Could not delete a history entry:" << error.text();
        }
    }
    reload();
    const QList<ClipboardHistoryRecord> shown = visible();
    if (shown.isEmpty()) {
        selection_.reset();
    } else {
        // The same index now names the entry that followed. Of 5 rows, removing row 1 selects the
        // former row 2; removing row 4 gives min(4, 3), the new last row.
        selection_ = shown[index ? std::min(*index, shown.size() - 1) : 0].fingerprint;
    }
    Q_EMIT changed();
}

} // namespace larkspire
