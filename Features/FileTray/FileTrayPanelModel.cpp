/*
 * Sits between the tray's views and the tray view model: row numbers from the views are resolved
 * to items through items_, and the commands then act on the items. Nothing about the tray is
 * cached here; the getters read the tray and the settings each time, and the signals only tell the
 * views to read again. Drags, previews and quick actions work on the selection or a fallback,
 * chosen when they are asked for.
 */
#include "FileTrayPanelModel.h"

#include "FileTrayDragOut.h"

#include "Core/Settings/MediaAndFilesSettingsStore.h"
#include "Foundation/NotificationCenter.h"
#include "Platform/FilePreviewer.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace larkspire {

FileTrayPanelModel::FileTrayPanelModel(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      tray_(dependencies.tray),
      settings_(dependencies.settings),
      notifications_(dependencies.notifications),
      previewer_(dependencies.previewer),
      dragOut_(dependencies.dragOut),
      showFailure_(std::move(dependencies.showFailure)),
      items_(tray_, dependencies.thumbnails)
{
    connect(&tray_, &FileTrayViewModel::itemsChanged, this, &FileTrayPanelModel::countChanged);
    connect(&tray_, &FileTrayViewModel::selectionChanged, this, &FileTrayPanelModel::selectedCountChanged);
    if (dependencies.makeQuickActions) {
        // The bar fetches the URLs through this callback, and the two signals below only tell it
        // that the answer may have changed. The callback can hold a plain this because the panel
        // owns the bar.
        quickActions_ = dependencies.makeQuickActions([this] { return actionURLs(); });
        connect(&tray_, &FileTrayViewModel::itemsChanged, quickActions_.get(), &QuickActionsBarModel::filesChanged);
        connect(&tray_, &FileTrayViewModel::selectionChanged, quickActions_.get(), &QuickActionsBarModel::filesChanged);
    }
    // Both settings share layoutChanged, so a change of either makes the views read both again.
    subscriptions_.add(settings_.fileTrayScrollDirection.subscribe(
        this, [this](FileTrayScrollDirection) { Q_EMIT layoutChanged(); }, {.dropFirst = true}));
    subscriptions_.add(settings_.isFileTrayRemoveButtonHidden.subscribe(
        this, [this](bool) { Q_EMIT layoutChanged(); }, {.dropFirst = true}));
}

QList<QUrl> FileTrayPanelModel::actionURLs() const
{
    // The fallback to the whole tray is decided before missing files are dropped: with 5 items and
    // 2 selected whose files are both gone, the result is empty, not the other 3.
    const QList<FileTrayItem> chosen = tray_.selectedItems().isEmpty() ? tray_.items() : tray_.selectedItems();
    QList<QUrl> urls;
    for (const FileTrayItem& item : chosen) {
        if (QFileInfo::exists(item.url.toLocalFile())) {
            urls.append(item.url);
        }
    }
    return urls;
}

int FileTrayPanelModel::count() const
{
    return tray_.count();
}

int FileTrayPanelModel::selectedCount() const
{
    return tray_.selectedCount();
}

bool FileTrayPanelModel::isVerticalGrid() const
{
    return settings_.fileTrayScrollDirection.value() == FileTrayScrollDirection::vertical;
}

bool FileTrayPanelModel::isRemoveButtonHidden() const
{
    return settings_.isFileTrayRemoveButtonHidden.value();
}

void FileTrayPanelModel::toggleSelectAll()
{
    if (tray_.selectedItemIDs().isEmpty()) {
        tray_.selectAll();
    } else {
        tray_.setSelectedItemIDs({});
    }
}

void FileTrayPanelModel::removeSelectionOrAll()
{
    if (tray_.selectedItemIDs().isEmpty()) {
        tray_.removeAll();
    } else {
        tray_.removeSelectedItems();
    }
}

void FileTrayPanelModel::openHome()
{
    notifications_.post(QStringLiteral("LarkspireOpenHome"));
}

// A row is only a position in items_ at the time of the call; one out of range gives no item, and
// the command does nothing.
void FileTrayPanelModel::toggleSelection(int row)
{
    if (const std::optional<FileTrayItem> item = items_.item(row)) {
        tray_.toggleSelection(*item);
    }
}

void FileTrayPanelModel::remove(int row)
{
    if (const std::optional<FileTrayItem> item = items_.item(row)) {
        tray_.remove(*item);
    }
}

void FileTrayPanelModel::keepCopy(int row)
{
    const std::optional<FileTrayItem> item = items_.item(row);
    if (!item) {
        return;
    }
    // The callback holds its own copy of showFailure_ and a QPointer to the panel, so an answer
    // that comes after the panel is destroyed shows nothing.
    tray_.keepCopy(
        item->id, [guard = QPointer(this), show = showFailure_](const std::optional<FileTrayStorageError>& error) {
            if (guard && error && show) {
                show(error->description());
            }
        });
}

QList<FileTrayItem> FileTrayPanelModel::draggedItems(int row) const
{
    const std::optional<FileTrayItem> item = items_.item(row);
    if (!item) {
        return {};
    }
    if (tray_.selectedItemIDs().contains(item->id)) {
        return tray_.selectedItems();
    }
    return {*item};
}

void FileTrayPanelModel::beginDrag(int row, QQuickItem* source)
{
    // The drag runs an event loop of its own and may end with the tile's row
    // gone, so it starts once the tile's handler has returned, from the tile's
    // window, which outlives the tile.
    QPointer<QQuickWindow> window = source != nullptr ? source->window() : nullptr;
    // The items are looked up now, while the row still means the pressed tile; by the time the
    // queued call runs, the same number could stand for another item. With this as the context,
    // the call is dropped if the panel is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, items = draggedItems(row), window] {
            if (window.isNull()) {
                return;
            }
            const QList<FileTrayItem> moved = dragOut_.drag(items, window.data());
            // Only the items that drag() returns are forgotten; an empty result leaves the tray as
            // it was.
            if (!moved.isEmpty()) {
                tray_.forgetMovedOutItems(moved);
            }
        },
        Qt::QueuedConnection);
}

void FileTrayPanelModel::toggleQuickLook(int row, QQuickItem* source)
{
    // If the first of two selected files is gone, the second is previewed; a row out of range
    // gives an empty list and no preview.
    for (const FileTrayItem& item : draggedItems(row)) {
        if (QFileInfo::exists(QDir::cleanPath(item.path()))) {
            const QQuickWindow* window = source != nullptr ? source->window() : nullptr;
            previewer_.togglePreview(item.url, window != nullptr ? static_cast<quint64>(window->winId()) : 0);
            return;
        }
    }
}

} // namespace larkspire
