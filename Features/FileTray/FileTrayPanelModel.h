#pragma once

// What the tray's notch views show and send: the items (a list model), the
// count, the selection's size, the layout settings (strip or grid, the remove
// badges hidden), and the commands of the header and the tiles. Each command
// goes to the tray view model; a failed keep-a-copy is shown to the user.
// One object serves the compact and the expanded view. Main thread only.

#include "FileTrayItemsModel.h"

#include "Features/QuickActions/QuickActionsBarModel.h"

#include "Foundation/Published.h"
#include "Foundation/Subscription.h"

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace larkspire {

class FilePreviewer;
class FileTrayDragOut;
class MediaAndFilesSettingsStore;
class NotificationCenter;

class FileTrayPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the file tray")
    Q_PROPERTY(QAbstractItemModel* items READ itemsModel CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectedCountChanged)
    Q_PROPERTY(bool isVerticalGrid READ isVerticalGrid NOTIFY layoutChanged)
    Q_PROPERTY(bool isRemoveButtonHidden READ isRemoveButtonHidden NOTIFY layoutChanged)
    // The header's quick actions on actionURLs(); none without a performer.
    Q_PROPERTY(larkspire::QuickActionsBarModel* quickActions READ quickActions CONSTANT)
public:
    struct Dependencies {
        FileTrayViewModel& tray;
        MediaAndFilesSettingsStore& settings;
        NotificationCenter& notifications;
        FilePreviewer& previewer;
        FileTrayDragOut& dragOut;
        // The desktop's thumbnails of the files that are not images.
        FileThumbnails& thumbnails;
        // Shows a failure the user asked about (its message).
        std::function<void(const QString&)> showFailure;
        // Makes the header's quick actions over the files it is given; none: no quick actions.
        QuickActionsBarModel::Factory makeQuickActions;
    };

    explicit FileTrayPanelModel(Dependencies dependencies, QObject* parent = nullptr);

    FileTrayItemsModel* items() { return &items_; }
    QAbstractItemModel* itemsModel() { return &items_; }
    int count() const;
    int selectedCount() const;
    bool isVerticalGrid() const;
    bool isRemoveButtonHidden() const;
    QuickActionsBarModel* quickActions() const { return quickActions_.get(); }
    // What the quick actions act on: the selection, else every item; only files still there.
    QList<QUrl> actionURLs() const;

    // The count button: clears a selection, else selects every item.
    Q_INVOKABLE void toggleSelectAll();
    // The trash button: removes the selection, else every item.
    Q_INVOKABLE void removeSelectionOrAll();
    // The home button: "LarkspireOpenHome".
    Q_INVOKABLE void openHome();
    Q_INVOKABLE void toggleSelection(int row);
    Q_INVOKABLE void remove(int row);
    Q_INVOKABLE void keepCopy(int row);
    // Drags the row's files out (the selection when the row is selected) from
    // `source`'s window, once the caller has returned.
    Q_INVOKABLE void beginDrag(int row, QQuickItem* source);
    // The space bar: the preview of the first file that is there, or its closing.
    Q_INVOKABLE void toggleQuickLook(int row, QQuickItem* source);
    // The home pages' File Shelf page is the one on screen (its view says so).
    Q_INVOKABLE void setShelfPageCurrent(bool isCurrent) { isShelfPageCurrent.setIfChanged(isCurrent); }
    Published<bool> isShelfPageCurrent {false};

    // What a drag or a preview of the row acts on: the selection when the row is selected, else the row.
    QList<FileTrayItem> draggedItems(int row) const;

Q_SIGNALS:
    void countChanged();
    void selectedCountChanged();
    void layoutChanged();

private:
    FileTrayViewModel& tray_;
    MediaAndFilesSettingsStore& settings_;
    NotificationCenter& notifications_;
    FilePreviewer& previewer_;
    FileTrayDragOut& dragOut_;
    std::function<void(const QString&)> showFailure_;
    FileTrayItemsModel items_;
    std::unique_ptr<QuickActionsBarModel> quickActions_;
    SubscriptionBag subscriptions_;
};

} // namespace larkspire
