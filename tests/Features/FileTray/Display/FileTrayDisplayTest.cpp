#include "App/AppContainer.h"
#include "App/Display/LaunchedNotchDelegate.h"
#include "App/OverlayPanelWindow.h"
#include "Core/Notch/NotchState.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/HomePageSettingsStore.h"
#include "Core/Settings/HomePages.h"
#include "Features/FileTray/FileTrayFeatureModule.h"
#include "Features/FileTray/FileTrayKeyboardHolder.h"
#include "Features/FileTray/FileTrayStoredList.h"
#include "Features/FileTray/FileTrayViewModel.h"
#include "Features/HomePage/HomePageNotchContent.h"
#include "Features/HomePage/HomePagePager.h"
#include "Support/DBusOrder.h"
#include "Support/NautilusPreviewerMock.h"
#include "Support/QuickItems.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestDisplay.h"
#include "Support/TestFiles.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

// Last: it brings Xlib and its macros.
#include "Support/XdndDropSource.h"

using namespace larkspire;
using namespace larkspire::testing;

namespace {

class FileTrayDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
        ASSERT_TRUE(launched.launch());
    }

    FileTrayFeatureModule& feature()
    {
        for (const auto& module : launched.delegate().container().features().modules()) {
            if (auto* fileTray = dynamic_cast<FileTrayFeatureModule*>(module.get())) {
                return *fileTray;
            }
        }
        throw std::logic_error("the program has no file tray");
    }
    FileTrayViewModel& tray() { return *feature().viewModel(); }
    NotchViewModel& notch() { return launched.delegate().container().notchViewModel(); }
    QString liveActivityID()
    {
        const NotchContentPointer& content = notch().notchModel().liveActivityContent;
        return content ? content->id() : QString();
    }
    QQuickItem* find(const QString& name) { return findItem(launched.delegate().window()->contentItem(), name); }
    // The popups (tooltips) shown over the notch.
    QList<QQuickItem*> shownPopups()
    {
        QList<QQuickItem*> shown;
        QList<QQuickItem*> pending {launched.delegate().window()->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (item->inherits("QQuickPopupItem") && item->isVisible()) {
                shown.append(item);
            }
            pending.append(item->childItems());
        }
        return shown;
    }

    // A file manager's drop on the tray's zone of the notch, offering a move:
    // the drag opens the drop zones, then moves onto the tray's.
    std::optional<QByteArray> dropOnTray(const QByteArrayList& uris)
    {
        XdndDropSource source(uris, {"XdndActionCopy", "XdndActionMove"});
        EXPECT_TRUE(source.isOpen());
        const std::optional<QRectF> rect = launched.delegate().activeNotchScreenRect();
        EXPECT_TRUE(rect.has_value());
        const auto target = static_cast<unsigned long>(launched.delegate().window()->winId());
        source.enter(target);
        source.moveTo(target, rect->center().toPoint(), "XdndActionMove");
        QQuickItem* zone = nullptr;
        if (!TestDisplay::waitUntil([&] {
                zone = find(QStringLiteral("trayDropZone"));
                return zone != nullptr && zone->isVisible() && zone->height() > 80;
            })) {
            return std::nullopt;
        }
        if (!waitUntilAtRest(zone)) {
            return std::nullopt;
        }
        source.moveTo(
            target, zone->mapToGlobal(QPointF(zone->width() / 2, zone->height() / 2)).toPoint(), "XdndActionMove");
        if (!TestDisplay::waitUntil([&] { return source.status().has_value() && source.status()->accepted; })) {
            return std::nullopt;
        }
        source.drop(target);
        if (!TestDisplay::waitUntil([&] { return source.finished().has_value(); }) || !source.finished()->accepted) {
            return std::nullopt;
        }
        return source.finished()->action;
    }

    // Clicks the item's centre once it rests there (views slide in) and a press
    // there reaches it (the window's input shape follows the notch as it opens, a
    // little after it is drawn).
    bool clickCentre(QQuickItem* item)
    {
        if (item == nullptr || !waitUntilAtRest(item)) {
            return false;
        }
        const QPointF centre = item->mapToGlobal(QPointF(item->width() / 2, item->height() / 2));
        return TestDisplay::clickOn(item->window()->winId(), centre.toPoint(), 1,
            [item](QPoint pointer) { return item->contains(item->mapFromScene(QPointF(pointer))); });
    }

    TemporaryFolder files;
    LaunchedNotchDelegate launched;
};

} // namespace

TEST_F(FileTrayDisplayTest, FilesDroppedOnTheNotchStayInTheTrayAndShowAsItsActivity)
{
    writeFile(files.file(QStringLiteral("report.pdf")), "pdf");
    writeFile(files.file(QStringLiteral("photo.png")), "png");
    const QByteArray report = QUrl::fromLocalFile(files.file(QStringLiteral("report.pdf"))).toEncoded();
    const QByteArray photo = QUrl::fromLocalFile(files.file(QStringLiteral("photo.png"))).toEncoded();

    EXPECT_EQ(dropOnTray({report, photo}), QByteArray("XdndActionCopy")) << "taken as a copy: the files stay";
    ASSERT_EQ(tray().count(), 2);
    EXPECT_TRUE(QFileInfo::exists(files.file(QStringLiteral("report.pdf"))));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return liveActivityID() == u"tray.active"; }));
    ASSERT_TRUE(TestDisplay::waitUntil([&] {
        QQuickItem* count = find(QStringLiteral("trayActiveCount"));
        return count && count->property("text").toString() == u"2";
    }));

    ASSERT_TRUE(launched.relaunch());
    ASSERT_EQ(tray().count(), 2) << "kept across launches";
    EXPECT_EQ(tray().items().first().url, QUrl::fromLocalFile(files.file(QStringLiteral("report.pdf"))));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return liveActivityID() == u"tray.active"; }));
}

TEST_F(FileTrayDisplayTest, TheFileShelfRequestOpensTheTrayWhereAClickSelectsAndTheTrashRemoves)
{
    writeFile(files.file(QStringLiteral("notes.txt")), "notes");
    writeFile(files.file(QStringLiteral("draft.txt")), "draft");
    tray().add({QUrl::fromLocalFile(files.file(QStringLiteral("draft.txt"))),
        QUrl::fromLocalFile(files.file(QStringLiteral("notes.txt")))});
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return liveActivityID() == u"tray.active"; }));

    launched.delegate().container().notifications().post(QStringLiteral("LarkspireOpenFileShelf"));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return notch().notchModel().isLiveActivityExpanded; }));
    const auto* home = dynamic_cast<const HomePageNotchContent*>(notch().notchModel().liveActivityContent.get());
    ASSERT_NE(home, nullptr) << "the full tray opens as the home pages' File Shelf page";
    EXPECT_EQ(home->page(), HomePages::fileShelf);
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return find(QStringLiteral("trayItem_notes.txt")) != nullptr; }));
    QQuickItem* remove = find(QStringLiteral("trayRemove"));
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(find(QStringLiteral("trayRemoveAll"))->isVisible());

    // Once the window has grown to the expanded tray and the tiles rest there.
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return launched.delegate().window()->height() >= 158; }));
    // A loaded machine draws the tiles' slide in fewer, later frames: they rest
    // once they are below the notch's top and no longer move between two looks.
    qreal lastTop = -1;
    ASSERT_TRUE(TestDisplay::waitUntil([&] {
        const qreal top = find(QStringLiteral("trayItem_draft.txt"))->mapToGlobal(QPointF()).y();
        const bool resting = top > 30 && qFuzzyCompare(top, lastTop);
        lastTop = top;
        QTest::qWait(100);
        return resting;
    }));
    ASSERT_TRUE(clickCentre(find(QStringLiteral("trayItem_draft.txt"))));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return tray().selectedCount() == 1; }));
    // The pointer rests on the tile: the next press comes once its tooltip is up, and is not the tooltip's.
    ASSERT_TRUE(TestDisplay::waitUntil([&] {
        const QList<QQuickItem*> shown = shownPopups();
        return !shown.isEmpty() && shown.first()->opacity() == 1;
    }));
    EXPECT_FALSE(find(QStringLiteral("trayRemoveAll"))->isVisible()) << "the trash counts the selection";
    ASSERT_TRUE(clickCentre(remove));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return tray().count() == 1; }));
    EXPECT_EQ(tray().items().first().displayName, u"notes.txt");

    ASSERT_TRUE(clickCentre(find(QStringLiteral("trayRemove"))));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return tray().isEmpty(); }));
    EXPECT_TRUE(QFileInfo::exists(files.file(QStringLiteral("notes.txt")))) << "a reference's file stays";
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return liveActivityID() != u"tray.active"; }));
}

// Over the open tray a drag is the tiles': dragging up over it, as would close
// another open panel, leaves it open.
TEST_F(FileTrayDisplayTest, ADragUpOverTheOpenTrayLeavesItOpen)
{
    launched.delegate().container().settingsViewModel().homePage().homePageDisabled.set(
        {HomePages::camera, HomePages::fileShelf});
    writeFile(files.file(QStringLiteral("notes.txt")), "notes");
    tray().add({QUrl::fromLocalFile(files.file(QStringLiteral("notes.txt")))});
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return liveActivityID() == u"tray.active"; }));
    launched.delegate().container().notifications().post(QStringLiteral("LarkspireOpenFileShelf"));
    ASSERT_TRUE(TestDisplay::waitUntil([&] {
        const std::optional<QRectF> panel = launched.delegate().activeNotchScreenRect();
        return notch().notchModel().isLiveActivityExpanded && panel && panel->height() >= 140
            && QRectF(launched.delegate().window()->geometry()).contains(*panel);
    }));
    ASSERT_EQ(liveActivityID(), u"tray.active");
    QQuickItem* tile = nullptr;
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return (tile = find(QStringLiteral("trayItem_notes.txt"))) != nullptr; }));
    ASSERT_TRUE(waitUntilAtRest(tile));

    // Beside the one tile, from near the bottom edge upwards, farther than a dismissing drag needs.
    const QRectF panel = *launched.delegate().activeNotchScreenRect();
    const QString x = QString::number(qRound(panel.right()) - 30);
    const int bottom = qRound(panel.bottom()) - 12;
    ASSERT_TRUE(TestDisplay::run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), x, QString::number(bottom), QStringLiteral("mousedown"), QStringLiteral("1"),
            QStringLiteral("mousemove"), x, QString::number(bottom - 40), QStringLiteral("mousemove"), x,
            QString::number(bottom - 90), QStringLiteral("mouseup"), QStringLiteral("1")}));
    // The drag's events have been handled, what they posted has run, and the engine has done all it was sent.
    ASSERT_TRUE(TestDisplay::pointerEventsReached(*launched.delegate().window()));
    bool posted = false;
    launched.delegate().container().scheduler().post([&posted] { posted = true; });
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return posted; }));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return !notch().engine().isProcessingQueue(); }));
    EXPECT_TRUE(notch().notchModel().isLiveActivityExpanded);
    EXPECT_EQ(liveActivityID(), u"tray.active");
    EXPECT_EQ(tray().count(), 1);
}

// The open tray holds the keyboard, so the space bar reaches the tile pressed
// last (here the second) and previews its file over the notch; other keys do
// nothing; once the tray closes the keyboard goes back.
TEST_F(FileTrayDisplayTest, TheOpenTrayTakesTheKeyboardSoTheSpaceBarPreviewsThePressedTile)
{
    NautilusPreviewerMock sushi(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
    ASSERT_TRUE(sushi.isRunning()) << "python3-dbusmock did not start on the session bus";
    writeFile(files.file(QStringLiteral("agenda.txt")), "agenda");
    writeFile(files.file(QStringLiteral("Quarterly report.pdf")), "pdf");
    tray().add({QUrl::fromLocalFile(files.file(QStringLiteral("agenda.txt"))),
        QUrl::fromLocalFile(files.file(QStringLiteral("Quarterly report.pdf")))});
    ASSERT_EQ(tray().count(), 2);
    const FileTrayItem second = tray().items().at(1);
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return liveActivityID() == u"tray.active"; }));
    OverlayPanelWindow* window = launched.delegate().window();
    // The window was shown long before; only the holder asks for the keyboard, and it has decided
    // once the notch has run what it was sent and what that posted has run.
    const NotchEngine& engine = notch().engine();
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return engine.queuedCommands().empty() && !engine.isProcessingQueue(); }));
    ASSERT_TRUE(runPostedEvents());
    EXPECT_NE(QGuiApplication::focusWindow(), window) << "the compact tray leaves the keyboard alone";
    EXPECT_FALSE(feature().keyboardHolder()->holdsKeyboard());

    // As a user opens it: the home pages' File Shelf page.
    launched.delegate().container().notifications().post(QStringLiteral("LarkspireOpenFileShelf"));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return window->height() >= 158; }));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return QGuiApplication::focusWindow() == window; }));
    ASSERT_EQ(liveActivityID(), u"home.active");
    QQuickItem* tile = nullptr;
    ASSERT_TRUE(TestDisplay::waitUntil(
        [&] { return (tile = find(QStringLiteral("trayItem_") + second.displayName)) != nullptr; }));
    ASSERT_TRUE(clickCentre(tile));
    ASSERT_TRUE(TestDisplay::waitUntil([&] {
        QQuickItem* focused = window->activeFocusItem();
        return focused != nullptr && focused->objectName() == QStringLiteral("trayItem_") + second.displayName;
    })) << "the pressed tile has the focus";

    for (const char* key : {"Escape", "a", "Return", "Right"}) {
        ASSERT_TRUE(TestDisplay::run(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(key)}));
    }
    ASSERT_TRUE(TestDisplay::run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("space")}));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return !sushi.calls(QStringLiteral("ShowFile")).isEmpty(); }));
    EXPECT_EQ(sushi.calls(QStringLiteral("ShowFile")),
        (QList<QVariantList> {{second.url.toString(QUrl::FullyEncoded), static_cast<int>(window->winId()), false}}))
        << "one preview, of the pressed tile, over the notch";
    EXPECT_TRUE(notch().notchModel().isLiveActivityExpanded) << "the other keys leave the tray open";
    EXPECT_EQ(tray().count(), 2);
    EXPECT_EQ(tray().selectedCount(), 1) << "only the click selected";

    notch().send(NotchState::collapseExpanded());
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return QGuiApplication::focusWindow() != window; }));
    EXPECT_FALSE(feature().keyboardHolder()->holdsKeyboard());
}

namespace {

// Another window that takes file drops and records what it was offered.
class TrayDropRecorder {
public:
    TrayDropRecorder()
    {
        component_.setData(R"(
            import QtQuick
            Window {
                property var urls: []
                property int action: -1
                property bool local: false
                width: 300; height: 300; x: 200; y: 500; visible: true
                color: "#333"
                DropArea {
                    anchors.fill: parent
                    onDropped: function (drop) {
                        urls = drop.urls.map(url => url.toString())
                        local = drop.formats.indexOf("application/x-larkspire-file-tray-item") >= 0
                        drop.accept(drop.proposedAction)
                        action = drop.proposedAction
                    }
                }
            })",
            QUrl());
        window_.reset(qobject_cast<QQuickWindow*>(component_.create()));
    }
    QQuickWindow* window() const { return window_.get(); }
    QStringList urls() const { return window_->property("urls").toStringList(); }
    int action() const { return window_->property("action").toInt(); }
    bool isLocalDrag() const { return window_->property("local").toBool(); }

private:
    QQmlEngine engine_;
    QQmlComponent component_ {&engine_};
    std::unique_ptr<QQuickWindow> window_;
};

} // namespace

// A drag out of the tray: a reference is offered as a copy and stays; a moved
// original is offered as a move and, moved, leaves the tray with its file untouched.
struct TrayDragOutCase {
    const char* name;
    FileTrayRemovalPolicy policy;
    Qt::DropAction action;
    int itemsAfter;
};

class FileTrayDragOutDisplayTest : public FileTrayDisplayTest,
                                   public ::testing::WithParamInterface<TrayDragOutCase> { };

TEST_P(FileTrayDragOutDisplayTest, ATileDraggedOutCarriesItsFileWithTheOneActionItsPolicyAllows)
{
    const TrayDragOutCase& c = GetParam();
    const QString path = tray().storageRootURL().toLocalFile() + QStringLiteral("photo.png");
    writeFile(path, "png");
    launched.defaults().setValue(
        FileTrayStoredList::defaultsKey(), FileTrayStoredList::encode({{QUuid::createUuid(), path, c.policy, {}, {}}}));
    ASSERT_TRUE(launched.relaunch());
    ASSERT_EQ(tray().count(), 1);
    TrayDropRecorder recorder;
    ASSERT_NE(recorder.window(), nullptr);
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return recorder.window()->isExposed(); }));

    launched.delegate().container().notifications().post(QStringLiteral("LarkspireOpenFileShelf"));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return launched.delegate().window()->height() >= 158; }));
    QQuickItem* tile = nullptr;
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return (tile = find(QStringLiteral("trayItem_photo.png"))) != nullptr; }));
    // The expansion's animation ends with the tiles below the header, where they stay.
    QPoint from;
    ASSERT_TRUE(TestDisplay::waitUntil([&] {
        const QPoint before = tile->mapToGlobal(QPointF(40, 47)).toPoint();
        QTest::qWait(200);
        from = tile->mapToGlobal(QPointF(40, 47)).toPoint();
        return from.y() > 60 && from == before;
    }));
    const QPoint to = recorder.window()->geometry().center();
    // The drag runs in its own loop; the pointer moves on meanwhile, slowly
    // enough for a loaded machine to start the drag before it leaves the tile.
    ASSERT_TRUE(QProcess::startDetached(QStringLiteral("sh"),
        {QStringLiteral("-c"),
            QStringLiteral("xdotool mousemove %1 %2 mousedown 1 sleep 0.3 mousemove %3 %4 sleep 1 mousemove %5 %6 "
                           "sleep 0.5 mousemove %7 %8 sleep 0.5 mousemove %9 %10 sleep 0.5 mousemove %11 %12 "
                           "sleep 1 mouseup 1")
                .arg(from.x())
                .arg(from.y())
                .arg(from.x() + 6)
                .arg(from.y() + 6)
                .arg(from.x() + 12)
                .arg(from.y() + 12)
                .arg((from.x() + to.x()) / 2)
                .arg((from.y() + to.y()) / 2)
                .arg(to.x())
                .arg(to.y())
                .arg(to.x() + 5)
                .arg(to.y() + 5)}));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return recorder.action() != -1; }));
    EXPECT_EQ(recorder.urls(), QStringList {QUrl::fromLocalFile(path).toString()});
    EXPECT_EQ(recorder.action(), static_cast<int>(c.action));
    EXPECT_TRUE(recorder.isLocalDrag());
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return tray().count() == c.itemsAfter; }));
    EXPECT_TRUE(QFileInfo::exists(path)) << "no file is deleted or trashed by a drag";
}

INSTANTIATE_TEST_SUITE_P(DragsOut, FileTrayDragOutDisplayTest,
    ::testing::Values(TrayDragOutCase {"referenceIsCopied", FileTrayRemovalPolicy::reference, Qt::CopyAction, 1},
        TrayDragOutCase {
            "movedOriginalIsMovedAndForgotten", FileTrayRemovalPolicy::trashMovedOriginal, Qt::MoveAction, 0}),
    [](const ::testing::TestParamInfo<TrayDragOutCase>& param) { return std::string(param.param.name); });
