/*
 * Adapts the history model to QML: properties are read straight from the model or from the rows,
 * and clicks arrive as row numbers that are turned back into records. Each change of the model
 * runs refresh(), which updates the rows first and then signals, so bindings that read the
 * selected row or the count find the new rows in place.
 */
#include "ClipboardHistoryPanelModel.h"

#include "ClipboardHistoryModel.h"

namespace larkspire {

// Only a reference to `model` is kept, so it must outlive this object. The presenter ensures that
// by making the model the parent.
ClipboardHistoryPanelModel::ClipboardHistoryPanelModel(ClipboardHistoryModel& model, bool canPaste,
    Activation onActivate, std::function<void()> onOpenSettings, QObject* parent, ClipboardHistoryRowsModel::Clock now)
    : QObject(parent),
      model_(model),
      canPaste_(canPaste),
      onActivate_(std::move(onActivate)),
      onOpenSettings_(std::move(onOpenSettings)),
      rows_(std::move(now))
{
    shownQuery_ = model_.query();
    // The rows are filled by hand once, because the model sent its first signal before this
    // connection existed.
    rows_.setRecords(model_.visible());
    connect(&model_, &ClipboardHistoryModel::changed, this, &ClipboardHistoryPanelModel::refresh);
}

void ClipboardHistoryPanelModel::refresh()
{
    // What typing narrows or widens is shown at once; a pin, a delete or a filter moves the rows.
    const bool isTyped = model_.query() != shownQuery_;
    shownQuery_ = model_.query();
    rows_.setRecords(model_.visible(), !isTyped);
    Q_EMIT changed();
}

bool ClipboardHistoryPanelModel::isHistoryEnabled() const
{
    return model_.isHistoryEnabled();
}

QString ClipboardHistoryPanelModel::query() const
{
    return model_.query();
}

QString ClipboardHistoryPanelModel::filter() const
{
    return ClipboardHistoryFilters::rawValue(model_.filter());
}

QString ClipboardHistoryPanelModel::selection() const
{
    return model_.selection().value_or(QString());
}

int ClipboardHistoryPanelModel::selectedRow() const
{
    const std::optional<QString>& selected = model_.selection();
    if (!selected) {
        return -1;
    }
    // Searches the rows the view shows and not the model's list, so that the number fits the view.
    // A selection that is not among them gives -1.
    const QList<ClipboardHistoryRecord>& shown = rows_.records();
    for (qsizetype row = 0; row < shown.size(); ++row) {
        if (shown[row].fingerprint == *selected) {
            return int(row);
        }
    }
    return -1;
}

int ClipboardHistoryPanelModel::recordCount() const
{
    // Counts all entries that were read, whatever the filter hides.
    return int(model_.records().size());
}

QStringList ClipboardHistoryPanelModel::filters()
{
    QStringList names;
    for (const ClipboardHistoryFilter filter : ClipboardHistoryFilters::allCases()) {
        names.append(ClipboardHistoryFilters::rawValue(filter));
    }
    return names;
}

std::optional<ClipboardHistoryRecord> ClipboardHistoryPanelModel::recordAt(int row) const
{
    // Row numbers come from QML and are checked here for all callers. The result is a copy, since
    // a pin or delete replaces the rows while the record is still in use.
    const QList<ClipboardHistoryRecord>& shown = rows_.records();
    if (row < 0 || row >= shown.size()) {
        return std::nullopt;
    }
    return shown[row];
}

void ClipboardHistoryPanelModel::chooseFilter(const QString& filter)
{
    // An unknown name leaves the filter as it is.
    if (const std::optional<ClipboardHistoryFilter> chosen = ClipboardHistoryFilters::fromRawValue(filter)) {
        model_.setFilter(*chosen);
    }
}

void ClipboardHistoryPanelModel::activate(int row)
{
    if (const std::optional<ClipboardHistoryRecord> record = recordAt(row)) {
        // Selects first, because the activation may close the panel and give up the model.
        model_.setSelection(record->fingerprint);
        if (onActivate_) {
            onActivate_(*record, ClipboardHistoryDelivery::copy);
        }
    }
}

void ClipboardHistoryPanelModel::togglePin(int row)
{
    if (const std::optional<ClipboardHistoryRecord> record = recordAt(row)) {
        model_.togglePin(*record);
    }
}

void ClipboardHistoryPanelModel::remove(int row)
{
    if (const std::optional<ClipboardHistoryRecord> record = recordAt(row)) {
        model_.remove(*record);
    }
}

void ClipboardHistoryPanelModel::openSettings()
{
    if (onOpenSettings_) {
        onOpenSettings_();
    }
}

void ClipboardHistoryPanelModel::setCanType(bool canType)
{
    // changed() makes QML read all properties tied to it again, so it is sent only for a real
    // change.
    if (canType_ != canType) {
        canType_ = canType;
        Q_EMIT changed();
    }
}

} // namespace larkspire
