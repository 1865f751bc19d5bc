/*
 * Checks the rules for dragging files out of the tray: which items can be dragged, whether the
 * drag is offered as a move or a copy, which items leave afterwards, and what data and picture the
 * drag carries.
 */
#include "Features/FileTray/FileTrayDragOut.h"
#include "Features/FileTray/FileTrayPasteboard.h"

#include "FileTrayTestSupport.h"

#include <QMimeData>

using namespace Qt::StringLiterals;

using namespace larkspire;
using namespace larkspire::testing;

TEST(FileTrayDragOutTest, OnlyMovedOriginalsAreOfferedAsAMoveAndLeaveAfterOne)
{
    FileTrayFolders folders;
    const FileTrayItem moved = FileTrayItem::make(
        QUuid::createUuid(), folders.userFile(u"moved.txt"_s), FileTrayRemovalPolicy::trashMovedOriginal);
    const FileTrayItem reference
        = FileTrayItem::make(QUuid::createUuid(), folders.userFile(u"ref.txt"_s), FileTrayRemovalPolicy::reference);
    // Only a path is built here, so existingItems() has to drop this item while keeping the other
    // two in order.
    const FileTrayItem missing = FileTrayItem::make(QUuid::createUuid(),
        QUrl::fromLocalFile(folders.user(u"gone.txt"_s)), FileTrayRemovalPolicy::trashMovedOriginal);

    EXPECT_EQ(FileTrayDragOut::existingItems({moved, missing, reference}), QList<FileTrayItem>({moved, reference}));
    EXPECT_EQ(FileTrayDragOut::allowedAction({}), Qt::IgnoreAction);
    EXPECT_EQ(FileTrayDragOut::allowedAction({moved}), Qt::MoveAction);
    // A single reference turns the whole drag into a copy. Even if a move is reported for such a
    // set, only the moved original leaves.
    EXPECT_EQ(FileTrayDragOut::allowedAction({moved, reference}), Qt::CopyAction);
    EXPECT_EQ(FileTrayDragOut::movedOutItems({moved, reference}, Qt::MoveAction), QList<FileTrayItem>({moved}));
    EXPECT_TRUE(FileTrayDragOut::movedOutItems({moved}, Qt::CopyAction).isEmpty());
    EXPECT_TRUE(FileTrayDragOut::movedOutItems({moved}, Qt::IgnoreAction).isEmpty());
}

TEST(FileTrayDragOutTest, TheDragCarriesTheFilesAndTheTraysMarkerUnderOnePicture)
{
    // The path contains a parent step to show that it is normalised: /tmp/a/../b.txt comes out as
    // /tmp/b.txt.
    const std::unique_ptr<QMimeData> data = FileTrayPasteboard::mimeData({QUrl::fromLocalFile(u"/tmp/a/../b.txt"_s)});
    EXPECT_EQ(data->urls(), QList<QUrl>({QUrl::fromLocalFile(u"/tmp/b.txt"_s)}));
    EXPECT_EQ(data->data(u"application/x-larkspire-file-tray-item"_s), QByteArray(1, '\x01'));
    EXPECT_TRUE(FileTrayPasteboard::isFileTrayLocalDrag(*data));
    QMimeData plain;
    plain.setUrls({QUrl::fromLocalFile(u"/tmp/b.txt"_s)});
    // The same URL without the marker is not taken for the tray's own drag, so the marker decides
    // and not the files.
    EXPECT_FALSE(FileTrayPasteboard::isFileTrayLocalDrag(plain));

    QList<FileTrayItem> six;
    for (int n = 0; n < 6; ++n) {
        six.append(FileTrayItem::make(
            QUuid::createUuid(), QUrl::fromLocalFile(u"/tmp/f%1.txt"_s.arg(n)), FileTrayRemovalPolicy::deleteCopy));
    }
    EXPECT_EQ(FileTrayDragOut::dragImage(six.mid(0, 1), 1).size(), QSize(48, 48));
    EXPECT_EQ(FileTrayDragOut::dragImage(six, 1).size(), QSize(64, 64)) << "the fifth and sixth share a place";
    // The second argument scales the pixels: 64 at 1 becomes 128 at 2.
    EXPECT_EQ(FileTrayDragOut::dragImage(six, 2).size(), QSize(128, 128));
    const QImage image = FileTrayDragOut::dragImage(six.mid(0, 1), 1);
    EXPECT_GT(qAlpha(image.pixel(24, 24)), 0) << "an icon is drawn, theme or not";
}
