/*
 * Sorts the stored pages into two working lists, which hide(), show() and drags rearrange until
 * save() writes them back. Pages arrive from the view as raw values, and unknown ones are ignored.
 * Signals go out after the lists have changed, so a listener reads the finished state.
 */
#include "HomeCustomizeModel.h"

#include "Core/Settings/HomePageSettingsStore.h"

#include <algorithm>

namespace larkspire {

HomeCustomizeModel::HomeCustomizeModel(HomePageSettingsStore& settings, QObject* parent)
    : QObject(parent), settings_(settings)
{
    const QList<HomePages>& order = settings.homePageOrder.value();
    const QList<HomePages>& disabled = settings.homePageDisabled.value();
    for (HomePages page : order) {
        (disabled.contains(page) ? hidden_ : shown_).append(page);
    }
    // Pages the stored order does not mention, such as newly added ones, join the hidden list, so
    // the user can still find and show them.
    for (HomePages page : allHomePages()) {
        if (!order.contains(page)) {
            hidden_.append(page);
        }
    }
}

void HomeCustomizeModel::hide(const QString& page)
{
    const std::optional<HomePages> known = fromRawValue<HomePages>(page);
    if (shown_.size() < 2 || !known || !shown_.contains(*known)) {
        return;
    }
    shown_.removeOne(*known);
    hidden_.prepend(*known);
    // Both lists are changed before either signal, so no listener sees the page in neither list.
    Q_EMIT shownChanged();
    Q_EMIT hiddenChanged();
}

void HomeCustomizeModel::show(const QString& page)
{
    const std::optional<HomePages> known = fromRawValue<HomePages>(page);
    if (!known || !hidden_.contains(*known)) {
        return;
    }
    hidden_.removeOne(*known);
    shown_.append(*known);
    Q_EMIT hiddenChanged();
    Q_EMIT shownChanged();
}

int HomeCustomizeModel::index(QPointF location, int count)
{
    // Truncated toward zero, as the location's cell.
    const int column = std::clamp(static_cast<int>(location.x() / cellWidth), 0, columns - 1);
    const int row = std::max(static_cast<int>(location.y() / cellHeight), 0);
    // Location (150, 80) is column 2, row 1, so 1 * 6 + 2 = 8; with 7 pages that is limited to 6,
    // the last position. An empty list gives 0.
    return std::clamp(row * columns + column, 0, std::max(count - 1, 0));
}

void HomeCustomizeModel::dragChanged(const QString& page, QPointF location)
{
    const std::optional<HomePages> known = fromRawValue<HomePages>(page);
    if (!known) {
        return;
    }
    // There is no separate start call: the first movement sets the dragged page, which then stays
    // until dragEnded().
    if (!dragging_) {
        dragging_ = *known;
        Q_EMIT draggingChanged();
    }
    dragLocation_ = location;
    Q_EMIT dragLocationChanged();
    const qsizetype from = shown_.indexOf(*known);
    // A page that is not shown still reports its drag and location, but has no place in the grid
    // to move.
    if (from < 0) {
        return;
    }
    const int to = index(location, static_cast<int>(shown_.size()));
    // The order follows the drag live, and changes only when the tile reaches another cell.
    if (to != from) {
        shown_.move(from, to);
        Q_EMIT shownChanged();
    }
}

void HomeCustomizeModel::dragEnded()
{
    if (dragging_) {
        dragging_.reset();
        Q_EMIT draggingChanged();
    }
}

void HomeCustomizeModel::save()
{
    // The constructor splits these two values back into the same lists, each in its order.
    settings_.homePageOrder.set(shown_ + hidden_);
    settings_.homePageDisabled.set(hidden_);
}

void HomeCustomizeModel::setActions(std::function<void()> done, std::function<void()> cancel)
{
    done_ = std::move(done);
    cancel_ = std::move(cancel);
}

void HomeCustomizeModel::done()
{
    if (done_) {
        done_();
    }
}

void HomeCustomizeModel::cancel()
{
    if (cancel_) {
        cancel_();
    }
}

} // namespace larkspire
