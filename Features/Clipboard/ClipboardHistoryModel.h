#pragma once

// The state of one open clipboard history panel: the stored entries (read
// when it is made and after every pin or delete), the search text, the filter
// and the selected entry, with what the panel's keys and rows do to them.
// Database failures leave the list empty or unchanged and are logged. Main thread only.

#include "ClipboardHistoryFilter.h"

#include <QObject>

#include <optional>

namespace larkspire {

class LocalDataStore;

class ClipboardHistoryModel : public QObject {
    Q_OBJECT
public:
    static constexpr int listingLimit = 500;

    ClipboardHistoryModel(LocalDataStore* store, bool isHistoryEnabled, QObject* parent = nullptr);

    bool isHistoryEnabled() const { return isHistoryEnabled_; }
    LocalDataStore* store() const { return store_; }
    const QList<ClipboardHistoryRecord>& records() const { return records_; }
    const QString& query() const { return query_; }
    ClipboardHistoryFilter filter() const { return filter_; }
    const std::optional<QString>& selection() const { return selection_; }

    // Filtered once per change of the entries, the query or the filter.
    const QList<ClipboardHistoryRecord>& visible() const;
    std::optional<ClipboardHistoryRecord> selectedRecord() const;

    void setQuery(const QString& query);
    void setFilter(ClipboardHistoryFilter filter);
    void setSelection(const std::optional<QString>& fingerprint);

    void reload();
    void moveSelection(qint64 step);
    void cycleFilter(bool forward);
    void togglePin(const ClipboardHistoryRecord& record);
    void remove(const ClipboardHistoryRecord& record);

Q_SIGNALS:
    void changed();

private:
    void keepSelectionVisible();

    LocalDataStore* store_;
    bool isHistoryEnabled_;
    QList<ClipboardHistoryRecord> records_;
    QString query_;
    ClipboardHistoryFilter filter_ = ClipboardHistoryFilter::all;
    std::optional<QString> selection_;
    mutable std::optional<QList<ClipboardHistoryRecord>> visible_;
};

} // namespace larkspire
