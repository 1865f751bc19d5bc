#pragma once

// The rows of the history panel's list: the model's visible entries with what
// each row draws (title, source, age, swatch, thumbnail, file icon). The list
// changes only when the visible entries change, not when the selection moves,
// so the rows keep their place and their hover; a change moves, removes and
// inserts rows by fingerprint, so that the list can animate what moved.

#include "Core/Data/ClipboardHistoryRecord.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace larkspire {

class ClipboardHistoryRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the history panel model")
    // Whether the latest change is one the list plays as motion (a pin, a delete, a filter), not a typed query.
    Q_PROPERTY(bool animatesChanges READ animatesChanges NOTIFY animatesChangesChanged)
public:
    enum Role {
        FingerprintRole = Qt::UserRole + 1,
        KindRole,
        TitleRole,
        // The text key of the title where the entry has no title of its own; else empty.
        TitleKeyRole,
        SourceNameRole,
        RelativeDateRole,
        IsReplayableRole,
        PinnedRole,
        HasSwatchRole,
        SwatchColorRole,
        ThumbnailRole,
        FileIconRole,
    };

    // The colour test runs only on texts of at most this many characters.
    static constexpr qsizetype swatchTextLimit = 64;

    using Clock = std::function<QDateTime()>;
    explicit ClipboardHistoryRowsModel(Clock now = {}, QObject* parent = nullptr);

    void setRecords(const QList<ClipboardHistoryRecord>& records, bool animated = false);
    const QList<ClipboardHistoryRecord>& records() const { return records_; }
    bool animatesChanges() const { return animatesChanges_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    static std::optional<QColor> swatch(const ClipboardHistoryRecord& record);

Q_SIGNALS:
    void animatesChangesChanged();

private:
    void setAnimatesChanges(bool animated);

    QList<ClipboardHistoryRecord> records_;
    bool animatesChanges_ = false;
    Clock now_;
};

} // namespace larkspire
