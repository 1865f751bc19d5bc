#pragma once

// The tray's items as the tray views list them: one row per item in tray
// order, with what a tile shows (name, summary line, its picture: an image
// itself, another file's desktop thumbnail once one is found, else its type's
// icon; whether the file is there, selected, and may be kept as a copy). The rows follow the tray whenever it publishes
// its items or its selection: items that left are removed and new ones inserted where they are, so the views play their
// transitions. Main thread only.

#include "FileTrayViewModel.h"

#include "Foundation/Subscription.h"
#include "Platform/FileThumbnails.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class FileTrayItemsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the file tray")
public:
    enum Role {
        itemIDRole = Qt::UserRole + 1,
        displayNameRole,
        urlRole,
        summaryRole,
        toolTipRole,
        isDirectoryRole,
        isImageRole,
        fileExistsRole,
        isSelectedRole,
        canKeepCopyRole,
        thumbnailSourceRole,
        iconSourceRole,
    };

    // The pixel size of the desktop thumbnails asked for: a tile's 42 points on a doubled screen.
    static constexpr int thumbnailPixelSize = 84;

    FileTrayItemsModel(FileTrayViewModel& tray, FileThumbnails& thumbnails, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The item of a row; none out of range.
    std::optional<FileTrayItem> item(int row) const;

private:
    struct Row {
        FileTrayItem item;
        bool fileExists = false;
        bool isImage = false;
        QString iconSource;
        QString summary;
        // The file as isImage was found for it.
        QString path;
        QDateTime modified;
        qint64 size = -1;
        // The desktop's thumbnail of a file that is not an image; empty until one is found.
        QString desktopThumbnail;
        // Set by the first read of the picture, which asks the desktop.
        mutable bool isThumbnailAsked = false;
    };

    void rebuild();
    // Moves the shown rows to `rows` by removals and insertions; false when the
    // items that stay changed their order.
    bool followInPlace(QList<Row> rows);
    // Asks the desktop for the thumbnail of the file of item `id`, if it is still listed.
    void requestDesktopThumbnail(const QUuid& id);

    FileTrayViewModel& tray_;
    FileThumbnails& thumbnails_;
    QList<Row> rows_;
    SubscriptionBag subscriptions_;
};

} // namespace larkspire
