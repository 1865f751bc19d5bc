/*
 * Serves a fixed list of menu entries to a view by role and tracks one current row. hover() and
 * moveCurrent() test rows with isChoosable() and store them through setCurrentIndex(), which
 * signals only real changes; trigger() applies the same test before it emits. The list does not
 * change after construction, so row numbers stay valid for the model's whole life.
 */
#include "Shared/NotchSurface/NotchContextMenuEntries.h"

namespace larkspire {

NotchContextMenuEntries::NotchContextMenuEntries(QList<NotchContextMenuItem> items, QObject* parent)
    : QAbstractListModel(parent), items_(std::move(items))
{
}

int NotchContextMenuEntries::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is itself an entry and has no children.
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant NotchContextMenuEntries::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= items_.size()) {
        return {};
    }
    const NotchContextMenuItem& entry = items_.at(index.row());
    switch (role) {
    case textRole:
        return entry.text;
    case keyRole:
        return entry.key;
    case symbolNameRole:
        return entry.symbolName;
    case isDividerRole:
        return entry.kind == NotchContextMenuItem::Kind::divider;
    case isEnabledRole:
        return entry.isEnabled;
    default:
        return {};
    }
}

QHash<int, QByteArray> NotchContextMenuEntries::roleNames() const
{
    return {{textRole, "text"}, {keyRole, "key"}, {symbolNameRole, "symbolName"}, {isDividerRole, "isDivider"},
        {isEnabledRole, "isEnabled"}};
}

void NotchContextMenuEntries::hover(int row)
{
    // Moving onto a divider or a disabled entry clears the current one, so Return then triggers
    // nothing.
    setCurrentIndex(isChoosable(row) ? row : -1);
}

void NotchContextMenuEntries::moveCurrent(int step)
{
    const int count = rowCount();
    if (count == 0 || step == 0) {
        return;
    }
    const int direction = step > 0 ? 1 : -1;
    // From no current entry, Down starts at the top and Up at the bottom.
    int row = currentIndex_ >= 0 ? currentIndex_ : (direction > 0 ? count - 1 : 0);
    // At most one full round, so the loop ends with the current entry unchanged when no row is
    // choosable.
    for (int tried = 0; tried < count; ++tried) {
        // Adding count keeps the left side of % from going negative: with 5 rows, Up from row 0
        // gives (0 - 1 + 5) % 5 = 4.
        row = (row + direction + count) % count;
        if (isChoosable(row)) {
            setCurrentIndex(row);
            return;
        }
    }
}

void NotchContextMenuEntries::trigger(int row)
{
    if (isChoosable(row)) {
        Q_EMIT triggered(row);
    }
}

bool NotchContextMenuEntries::isChoosable(int row) const
{
    // The range is checked first because triggerCurrent() passes -1 when nothing is current.
    return row >= 0 && row < items_.size() && items_.at(row).kind == NotchContextMenuItem::Kind::command
        && items_.at(row).isEnabled;
}

void NotchContextMenuEntries::setCurrentIndex(int row)
{
    if (row != currentIndex_) {
        currentIndex_ = row;
        Q_EMIT currentIndexChanged();
    }
}

} // namespace larkspire
