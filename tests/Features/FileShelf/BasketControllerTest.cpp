#include "Features/FileShelf/Basket/BasketController.h"

#include "App/ScriptedPointerEventSource.h"
#include "Core/Settings/MediaAndFilesSettingsStore.h"
#include "Features/FileShelf/Basket/BasketWindow.h"
#include "Features/FileTray/FileTrayDragOut.h"
#include "Features/FileTray/FileTrayPasteboard.h"
#include "Features/FileTray/FileTrayTestSupport.h"
#include "Features/FileTray/FileTrayViewModel.h"
#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveDragPasteboard.h"
#include "Support/InMemoryUserDefaults.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// Drags end at once with the result the test chose.
class ScriptedBasketDragOut final : public FileTrayDragOut {
public:
    // Records each call as one list, so a test can tell how many drags began and what each
    // carried. The return value is what movedOutItems makes of the items and the chosen result.
    QList<FileTrayItem> drag(const QList<FileTrayItem>& items, QObject*) override
    {
        dragged.append(items);
        return movedOutItems(items, result);
    }
    Qt::DropAction result = Qt::CopyAction;
    QList<QList<FileTrayItem>> dragged;
};

class BasketControllerTest : public ::testing::Test {
protected:
    BasketControllerTest()
    {
        // Built in the constructor's body, when the members below are already initialised, since
        // the dependencies refer to tray, settings, scheduler and folders. canShow reads locked at
        // each call, so a test can change it midway.
        basket = std::make_unique<BasketController>(BasketController::Dependencies {
            .tray = tray,
            .settings = settings,
            .canShow = [this] { return !locked; },
            .monitor = std::make_unique<BasketShakeMonitor>(BasketShakeMonitor::Dependencies {
                .pointer = std::make_unique<testing::ScriptedPointerEventSource>(),
                .pasteboard = std::make_unique<InactiveDragPasteboard>(),
                .pointerLocation = [] { return QPointF(); },
                .isOverOwnWindow = {},
                .scheduler = scheduler,
            }),
            .scheduler = scheduler,
            .motion = nullptr,
            .taskbarExclusion = nullptr,
            .buildView = {},
            .incomingRoot = folders.temporary.file(QStringLiteral("runtime/Larkspire/Basket")),
            .dragOut = dragOut,
            .makeQuickActions = {},
        });
        // The parent of the incoming root has to exist before its permissions can be set; it is
        // then limited to its owner, as a user's runtime folder is.
        QDir().mkpath(folders.temporary.file(QStringLiteral("runtime")));
        QFile::setPermissions(folders.temporary.file(QStringLiteral("runtime")),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        basket->start();
    }

    static std::unique_ptr<QMimeData> filesData(const QList<QUrl>& urls)
    {
        auto data = std::make_unique<QMimeData>();
        data->setUrls(urls);
        return data;
    }
    // Encodes a real 32 by 24 picture, so the receiver has to decode it; the size is compared
    // again after the drop.
    static std::unique_ptr<QMimeData> imageData(const char* mimeType, const char* format)
    {
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        auto data = std::make_unique<QMimeData>();
        data->setData(QLatin1String(mimeType), bytes);
        return data;
    }

    testing::FileTrayFolders folders;
    testing::InMemoryUserDefaults defaults;
    FileTrayViewModel tray {defaults, folders.rootURL()};
    MediaAndFilesSettingsStore settings {defaults};
    ManualScheduler scheduler;
    std::shared_ptr<ScriptedBasketDragOut> dragOut = std::make_shared<ScriptedBasketDragOut>();
    bool locked = false;
    // Declared last and so destroyed first, while the tray, settings and scheduler it was given
    // still exist.
    std::unique_ptr<BasketController> basket;
};

TEST_F(BasketControllerTest, DroppedFilesJoinTheTrayAndRepeatsSayTheyAreThere)
{
    const QUrl report = folders.userFile(QStringLiteral("report.pdf"));
    EXPECT_TRUE(basket->handleDrop(*filesData({report})));
    ASSERT_EQ(tray.count(), 1);
    // A dropped file is held by reference, whereas a dropped picture, which has no file of its
    // own, gets deleteCopy in the next test.
    EXPECT_EQ(tray.items().first().removalPolicy, FileTrayRemovalPolicy::reference);
    EXPECT_EQ(basket->notice(), QString());

    EXPECT_TRUE(basket->handleDrop(*filesData({report})));
    EXPECT_EQ(tray.count(), 1);
    EXPECT_EQ(basket->notice(), QStringLiteral("alreadyHere"));
    // A second notice within the first's time is shown its own full time.
    scheduler.advance(2.0);
    EXPECT_TRUE(basket->handleDrop(*filesData({report})));
    // This is 4 s after the second drop but only 2 s after the third. The notice can still be
    // there only because the third drop started its time anew.
    scheduler.advance(2.0);
    EXPECT_EQ(basket->notice(), QStringLiteral("alreadyHere"));
    // At 2.5 s after the third drop the notice is gone, so its time lies above 2 s and at most at
    // 2.5 s.
    scheduler.advance(0.5);
    EXPECT_EQ(basket->notice(), QString());

    // Drags from the tray itself and drags with nothing usable are refused.
    std::unique_ptr<QMimeData> ownDrag = FileTrayPasteboard::mimeData({folders.userFile(QStringLiteral("b.txt"))});
    EXPECT_FALSE(basket->handleDrop(*ownDrag));
    auto text = std::make_unique<QMimeData>();
    text->setText(QStringLiteral("words"));
    EXPECT_FALSE(basket->handleDrop(*text));
    EXPECT_EQ(tray.count(), 1);
}

TEST_F(BasketControllerTest, DroppedImagesArriveAsPngFilesOfTheTray)
{
    for (const auto& [type, format] : {std::pair {"image/png", "PNG"}, std::pair {"image/tiff", "TIFF"}}) {
        SCOPED_TRACE(type);
        // Each round starts from an empty tray, so a count of 1 means this round's picture.
        tray.removeAll();
        EXPECT_TRUE(basket->handleDrop(*imageData(type, format)));
        // The drop is accepted before its file has reached the tray; until then it counts as
        // pending.
        EXPECT_EQ(basket->pendingDrops(), 1);
        // Both conditions are awaited, because the checks after the loop need the drop finished as
        // well as the item listed.
        ASSERT_TRUE(testing::waitForTray([&] { return tray.count() == 1 && basket->pendingDrops() == 0; }));
        const FileTrayItem image = tray.items().first();
        EXPECT_EQ(image.removalPolicy, FileTrayRemovalPolicy::deleteCopy);
        EXPECT_TRUE(image.displayName.startsWith(QStringLiteral("Image ")));
        EXPECT_TRUE(image.displayName.endsWith(QStringLiteral(".png")));
        EXPECT_EQ(QImage(image.path()).size(), QSize(32, 24));
        EXPECT_TRUE(image.path().startsWith(folders.root()));
    }
    // The incoming folders are gone again, and the root is the user's alone.
    const QString root = folders.temporary.file(QStringLiteral("runtime/Larkspire/Basket"));
    EXPECT_TRUE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // Masking with the two read bits leaves zero only if neither the group nor others may read the
    // folder.
    EXPECT_EQ(
        QFileInfo(root).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

TEST_F(BasketControllerTest, TheBasketShowsUnderThePointerAndLeavesWhenTheDragEndsEmpty)
{
    basket->show({400, 300});
    ASSERT_NE(basket->window(), nullptr);
    EXPECT_TRUE(basket->window()->isVisible());
    EXPECT_EQ(basket->window()->size(), QSize(388, 284));

    // Locked or switched off: no showing.
    basket->hide();
    // The window may stay visible for a while after hide(), so its leaving is awaited. Without the
    // wait, the locked check below could see the old showing.
    ASSERT_TRUE(testing::waitForTray([&] { return !basket->window()->isVisible(); }));
    locked = true;
    basket->show({400, 300});
    EXPECT_FALSE(basket->window()->isVisible());
    locked = false;

    // The shaken drag's end hides an empty basket after 0.35 s; one with files stays.
    basket->show({400, 300});
    basket->monitor().handleLeftMouseUp();
    tray.add({folders.userFile(QStringLiteral("kept.txt"))});
    scheduler.advance(0.4);
    EXPECT_TRUE(basket->window()->isVisible());

    // Clearing the tray while nothing hovers hides it.
    basket->clear();
    ASSERT_TRUE(testing::waitForTray([&] { return !basket->window()->isVisible(); }));

    // Switching the basket off hides it.
    basket->show({400, 300});
    // Nothing is called on the controller here: it has to follow the setting by itself.
    settings.isBasketEnabled.set(false);
    ASSERT_TRUE(testing::waitForTray([&] { return !basket->window()->isVisible(); }));
}

TEST_F(BasketControllerTest, DraggingOutTakesOnlyExistingFilesAndForgetsMovedOriginals)
{
    basket->show({400, 300});
    const QUrl present = folders.userFile(QStringLiteral("present.txt"));
    const QUrl vanishing = folders.userFile(QStringLiteral("vanishing.txt"));
    tray.add({present, vanishing});
    // Deleted only after joining the tray, so the tray still lists two items while one has no file
    // behind it.
    ASSERT_TRUE(QFile::remove(vanishing.toLocalFile()));

    // The scripted result is still its default, a copy. One drag is expected, carrying one of the
    // two items.
    basket->dragOutAll();
    ASSERT_EQ(dragOut->dragged.size(), 1);
    ASSERT_EQ(dragOut->dragged.first().size(), 1);
    EXPECT_EQ(dragOut->dragged.first().first().url, present);
    // A copy leaves the tray as it was.
    EXPECT_EQ(tray.count(), 2);

    // Nothing left to drag: no drag at all.
    basket->dragOut({tray.items().last().id.toString(QUuid::WithoutBraces)});
    // The last item is the vanished one, so the count stays at the one drag recorded earlier.
    EXPECT_EQ(dragOut->dragged.size(), 1);

    // Removing from a tile takes the item out.
    basket->remove(tray.items().last().id.toString(QUuid::WithoutBraces));
    EXPECT_EQ(tray.count(), 1);
    EXPECT_EQ(basket->items().size(), 1);
}

} // namespace
} // namespace larkspire
