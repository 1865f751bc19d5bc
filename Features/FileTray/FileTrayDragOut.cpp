/*
 * Turns tray items into one system drag and reports which of them left. The list is first cut down
 * to files still on disk, and that same cut list decides the action, fills the mime data, draws
 * the picture and yields the result, so the items returned are always among those offered. The
 * helpers keep no state between calls; drag() runs them in order and waits in the middle for the
 * drop.
 */
#include "FileTrayDragOut.h"

#include "FileTrayPasteboard.h"

#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>

namespace larkspire {

namespace {

constexpr int trayDragIconSize = 48;
constexpr int trayDragFanStep = 4;
constexpr int trayDragFanLimit = 4;

// The theme's icon of the file's type, else a plain sheet or folder.
void paintTrayDragIcon(QPainter& painter, const FileTrayItem& item, const QRectF& frame)
{
    static const QMimeDatabase mimeTypes;
    const QMimeType type = item.isDirectory ? mimeTypes.mimeTypeForName(QStringLiteral("inode/directory"))
                                            : mimeTypes.mimeTypeForFile(QDir::cleanPath(item.path()));
    QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    if (!icon.isNull()) {
        icon.paint(&painter, frame.toRect());
        return;
    }
    QPainterPath sheet;
    // In the 48-point frame a folder becomes a wide 44 by 32 shape and a file an upright 32 by 44
    // sheet.
    const QRectF body = item.isDirectory ? frame.adjusted(2, 10, -2, -6) : frame.adjusted(8, 2, -8, -2);
    sheet.addRoundedRect(body, 5, 5);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
    painter.setBrush(item.isDirectory ? QColor(90, 150, 230) : QColor(235, 235, 240));
    painter.drawPath(sheet);
}

} // namespace

QList<FileTrayItem> FileTrayDragOut::existingItems(const QList<FileTrayItem>& items)
{
    QList<FileTrayItem> existing;
    for (const FileTrayItem& item : items) {
        // A folder's URL may end in "/", which cleanPath removes. The check follows symbolic
        // links, so a link whose target is gone is left out.
        if (QFileInfo::exists(QDir::cleanPath(item.path()))) {
            existing.append(item);
        }
    }
    return existing;
}

Qt::DropAction FileTrayDragOut::allowedAction(const QList<FileTrayItem>& items)
{
    // Must come before all_of, which is true for an empty list and would turn no files into a
    // move.
    if (items.isEmpty()) {
        return Qt::IgnoreAction;
    }
    const bool allMoved = std::all_of(items.cbegin(), items.cend(),
        [](const FileTrayItem& item) { return item.removalPolicy == FileTrayRemovalPolicy::trashMovedOriginal; });
    // A single reference or tray copy among moved originals makes the whole drag a copy.
    return allMoved ? Qt::MoveAction : Qt::CopyAction;
}

QList<FileTrayItem> FileTrayDragOut::movedOutItems(const QList<FileTrayItem>& items, Qt::DropAction result)
{
    // A copy or a cancelled drag takes nothing out of the tray.
    if (result != Qt::MoveAction) {
        return {};
    }
    QList<FileTrayItem> moved;
    for (const FileTrayItem& item : items) {
        if (item.removalPolicy == FileTrayRemovalPolicy::trashMovedOriginal) {
            moved.append(item);
        }
    }
    return moved;
}

QImage FileTrayDragOut::dragImage(const QList<FileTrayItem>& items, qreal devicePixelRatio)
{
    // One file needs 0 steps and a side of 48, three need 2 and 56, five or more need 4 and 64.
    // The inner max keeps an empty list at 0 instead of -1.
    const int steps = static_cast<int>(std::min<qsizetype>(std::max<qsizetype>(items.size() - 1, 0), trayDragFanLimit));
    const int side = trayDragIconSize + steps * trayDragFanStep;
    QImage image(QSize(side, side) * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Painted from last to first so that the first file ends up on top, at the upper left corner.
    for (qsizetype index = items.size() - 1; index >= 0; --index) {
        const int step = static_cast<int>(std::min<qsizetype>(index, trayDragFanLimit)) * trayDragFanStep;
        paintTrayDragIcon(painter, items.at(index), QRectF(step, step, trayDragIconSize, trayDragIconSize));
    }
    return image;
}

QList<FileTrayItem> FileTrayDragOut::drag(const QList<FileTrayItem>& items, QObject* source)
{
    const QList<FileTrayItem> dragged = existingItems(items);
    const Qt::DropAction action = allowedAction(dragged);
    if (action == Qt::IgnoreAction || source == nullptr) {
        return {};
    }
    QList<QUrl> files;
    for (const FileTrayItem& item : dragged) {
        files.append(item.url);
    }
    auto* drag = new QDrag(source);
    // QDrag takes ownership of the mime data, hence the release.
    drag->setMimeData(FileTrayPasteboard::mimeData(files).release());
    const qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1;
    drag->setPixmap(QPixmap::fromImage(dragImage(dragged, ratio)));
    // The pointer holds the centre of the front icon, at 24 by 24, however far the fan reaches.
    drag->setHotSpot(QPoint(trayDragIconSize / 2, trayDragIconSize / 2));
    const Qt::DropAction result = drag->exec(action, action);
    return movedOutItems(dragged, result);
}

} // namespace larkspire
