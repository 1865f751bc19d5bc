#pragma once

// Dragging tray files out to other programs. Only files that are still there
// go; the drag offers one action, chosen by the files' policies: a move when
// every file is a moved original (the tray then forgets those items and their
// files stay where the drop put them), a copy otherwise, so a drop never takes
// the user's own file away. The drag shows one picture: the files' icons
// from the icon theme fanned out 4 points right and down per file, from the
// fifth file on stacked.

#include "FileTrayItem.h"

#include <QImage>

class QObject;

namespace larkspire {

class FileTrayDragOut {
public:
    virtual ~FileTrayDragOut() = default;

    // Runs the drag from `source` until it ends; the items it moved away.
    virtual QList<FileTrayItem> drag(const QList<FileTrayItem>& items, QObject* source);

    // The files of the items that are still there.
    static QList<FileTrayItem> existingItems(const QList<FileTrayItem>& items);
    // IgnoreAction for none, MoveAction when all are moved originals, else CopyAction.
    static Qt::DropAction allowedAction(const QList<FileTrayItem>& items);
    // What leaves the tray after a drag that ended with `result`.
    static QList<FileTrayItem> movedOutItems(const QList<FileTrayItem>& items, Qt::DropAction result);
    // The fanned icons, 48 points each, at `devicePixelRatio`.
    static QImage dragImage(const QList<FileTrayItem>& items, qreal devicePixelRatio);
};

} // namespace larkspire
