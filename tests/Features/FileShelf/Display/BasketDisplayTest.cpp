/*
 * Runs the basket against a live X display: xdotool moves the real pointer, and Xdnd helpers play
 * the program that a file is dragged from. Raw pointer events and the drag selection feed the
 * shake monitor, which makes the controller open its window with the QML view loaded into it.
 * Tests then look at the window, the tray and the view's items by object name. Input, animation
 * and X replies arrive through the event loop, so tests either wait for a condition or let a fixed
 * time pass before checking that nothing happened.
 */
#include "Core/Settings/MediaAndFilesSettingsStore.h"
#include "Features/FileShelf/Basket/BasketController.h"
#include "Features/FileShelf/Basket/BasketWindow.h"
#include "Features/FileTray/FileTrayTestSupport.h"
#include "Features/FileTray/FileTrayViewModel.h"
#include "Features/QuickActions/FileQuickActionPerformer.h"
#include "Features/QuickActions/QuickActionsBarModel.h"
#include "Foundation/EventLoopScheduler.h"
#include "Platform/InactiveFileSharingServices.h"
#include "Platform/InactiveMailClient.h"
#include "Platform/Linux/X11DragPasteboard.h"
#include "Platform/Linux/X11RawPointerEventSource.h"
#include "Platform/Linux/X11TaskbarExclusion.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/QuickItems.h"
#include "Support/TestDisplay.h"
#include "Support/TestFiles.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPointer>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <algorithm>

// Last: they bring Xlib and its macros.
#include "Support/XdndDragSource.h"
#include "Support/XdndDropSource.h"

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

// The basket over the display's real pointer and drag selection, with its real view.
class BasketDisplayTest : public ::testing::Test {
protected:
    // The display checks stand in SetUp because fatal assertions cannot be used in a constructor;
    // when one fails here, the test's body is not run.
    void SetUp() override
    {
        ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
        ASSERT_TRUE(dragSource.isOpen());
        // The import paths must be known to the engine before buildView loads the view with it.
        QmlModuleImports::addTo(engine);
        // topLevelAt finds only this program's own windows, so a press over another program's
        // window or the bare desktop does not count as over our own.
        basket = std::make_unique<BasketController>(BasketController::Dependencies {
            .tray = tray,
            .settings = settings,
            .canShow = [] { return true; },
            .monitor = std::make_unique<BasketShakeMonitor>(BasketShakeMonitor::Dependencies {
                .pointer = std::make_unique<X11RawPointerEventSource>(),
                .pasteboard = std::make_unique<X11DragPasteboard>(),
                .pointerLocation = [] { return QPointF(QCursor::pos()); },
                .isOverOwnWindow = [](QPointF at) { return QGuiApplication::topLevelAt(at.toPoint()) != nullptr; },
                .scheduler = scheduler,
            }),
            .scheduler = scheduler,
            .motion = nullptr,
            .taskbarExclusion = &taskbarExclusion,
            .buildView
            = [this](BasketWindow& window, BasketController& controller) { window.loadView(engine, controller); },
            .incomingRoot = {},
            .dragOut = {},
            .makeQuickActions =
                [this](QuickActionsBarModel::Files files) {
                    return std::make_unique<QuickActionsBarModel>(
                        performer, scheduler, std::move(files), [](int count) { return QString::number(count); });
                },
        });
        basket->start();
    }

    // True when the command ran as wished; callers assert it, since later checks mean nothing if
    // the input was not sent.
    static bool xdotool(const QStringList& arguments) { return TestDisplay::run(QStringLiteral("xdotool"), arguments); }

    // Presses at (600, 400), lets a file drag take the drag selection when asked, and shakes.
    void pressAndShake(bool withFileDrag)
    {
        // A fatal assertion in this helper leaves only the helper; the test that called it goes
        // on.
        ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("600"), QStringLiteral("400"),
            QStringLiteral("mousedown"), QStringLiteral("1")}));
        // Lets the press be taken in before the drag claims the selection. The monitor recognises
        // a new drag by a change that comes after the press.
        settle(50);
        if (withFileDrag) {
            dragSource.beginDrag({"text/uri-list", "text/plain"});
        }
        // Relative moves, which the X server reports as raw motion (absolute ones warp the pointer).
        for (const int dx : {40, 40, -80, -80, 80, 80, -80, -80, 80, 80}) {
            // The moves take the pointer from x 600 to 680, then 520, 680, 520 and 680: five
            // swings with four turns, where a shake needs three. The "--" keeps a negative
            // distance from being read as an option.
            ASSERT_TRUE(xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("--"), QString::number(dx),
                QStringLiteral("0")}));
            // The event loop gets time to take in this move before the next one is sent.
            settle(30);
        }
    }
    void release() { ASSERT_TRUE(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")})); }
    static void settle(int milliseconds)
    {
        // Runs the event loop for the whole time, with no early end. That suits checks that
        // something does not happen, where there is no condition to wait for.
        QDeadlineTimer deadline(milliseconds);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
    // Before the first showing there may be no window yet.
    bool isShown() const { return basket->window() != nullptr && basket->window()->isVisible(); }

    // Needs an existing window, so tests call it only after the basket was shown. The result is
    // null when no item has that name.
    QQuickItem* viewItem(const QString& name) const { return testing::findItem(basket->window()->contentItem(), name); }
    QQuickItem* tile(const QString& displayName) const { return viewItem(QStringLiteral("basketTile:") + displayName); }
    QPoint onScreen(QQuickItem* item, QPointF at) const { return item->mapToGlobal(at).toPoint(); }
    bool pointAt(QPoint point) const
    {
        return xdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
    }

    // The order of these members matters: the performer refers to mail and sharing, the tray to
    // defaults and folders. The basket comes last, so it is destroyed before the engine, scheduler
    // and taskbar exclusion it uses.
    InactiveMailClient mail;
    InactiveFileSharingServices sharing;
    FileQuickActionPerformer performer {FileQuickActionPerformer::Dependencies {
        .mail = mail,
        .sharing = sharing,
        .homeFolder = QDir::homePath(),
        .stagingArea = QDir::homePath() + QStringLiteral("/.quick-actions-staging"),
        .localized = [](const QString& key, const QStringList&) { return key; },
    }};
    testing::FileTrayFolders folders;
    testing::InMemoryUserDefaults defaults;
    FileTrayViewModel tray {defaults, folders.rootURL()};
    MediaAndFilesSettingsStore settings {defaults};
    EventLoopScheduler scheduler;
    QQmlEngine engine;
    X11TaskbarExclusion taskbarExclusion;
    testing::XdndDragSource dragSource;
    std::unique_ptr<BasketController> basket;
};

TEST_F(BasketDisplayTest, AShakenFileDragOpensTheBasketAndAnEmptyOneLeavesWithTheDrag)
{
    // A window moved: nothing new on the drag selection, no basket.
    pressAndShake(false);
    // Leaves time for a basket opened by mistake to appear before its absence is checked.
    settle(300);
    EXPECT_FALSE(isShown());
    release();

    pressAndShake(true);
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return isShown(); }));
    // Opened around the pointer, with its view.
    EXPECT_TRUE(basket->window()->geometry().contains(QCursor::pos()));
    ASSERT_FALSE(basket->window()->contentItem()->childItems().isEmpty());
    // Out of the taskbar and the pager.
    QProcess xprop;
    // xprop is a separate X client, so it reports the state held by the server, not what Qt
    // believes about the window.
    xprop.start(QStringLiteral("xprop"),
        {QStringLiteral("-id"), QString::number(basket->window()->winId()), QStringLiteral("_NET_WM_STATE")});
    ASSERT_TRUE(xprop.waitForFinished());
    const QByteArray state = xprop.readAllStandardOutput();
    EXPECT_TRUE(state.contains("_NET_WM_STATE_SKIP_TASKBAR")) << state.constData();
    EXPECT_TRUE(state.contains("_NET_WM_STATE_SKIP_PAGER")) << state.constData();
    // Nothing was dropped, so the basket is empty and the end of the drag has to hide it.
    release();
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return !isShown(); }));
}

TEST_F(BasketDisplayTest, FilesDroppedOnTheBasketJoinTheTrayAndKeepItOpen)
{
    const QString file = folders.user(QStringLiteral("larkspire-basket-drop.txt"));
    testing::writeFile(file, "dropped");
    pressAndShake(true);
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return isShown(); }));

    const QByteArray url = QUrl::fromLocalFile(file).toEncoded();
    testing::XdndDropSource drop({url}, {"XdndActionCopy", "XdndActionMove"});
    ASSERT_TRUE(drop.isOpen());
    // On X11 winId() is the X window's id, which the Xdnd messages are addressed to.
    const auto target = static_cast<unsigned long>(basket->window()->winId());
    drop.enter(target);
    drop.moveTo(target, basket->window()->geometry().center(), "XdndActionCopy");
    // A target answers each position message with a status. The drop is sent only once that answer
    // has come.
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return drop.status().has_value(); }));
    EXPECT_TRUE(drop.status()->accepted);
    EXPECT_TRUE(basket->isTargeted());
    drop.drop(target);
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return drop.finished().has_value(); }));
    EXPECT_TRUE(drop.finished()->accepted);
    // The source offered a move as well. Reporting a copy tells it to keep its file.
    EXPECT_EQ(drop.finished()->action, QByteArray("XdndActionCopy"));

    ASSERT_TRUE(TestDisplay::waitUntil([&] { return basket->items().size() == 1; }));
    EXPECT_EQ(basket->items().first().toMap().value(QStringLiteral("displayName")),
        QStringLiteral("larkspire-basket-drop.txt"));
    // The button has been down since the shake, so the drag ends for the monitor only now, when
    // the tray already holds a file.
    release();
    // Longer than the 0.35 s after which an empty basket would hide.
    settle(600);
    EXPECT_TRUE(isShown());
}

// The desktop's icon theme for the length of a test.
class DesktopIconTheme {
public:
    // The destructor puts the former theme back, also when a failed assertion leaves the test
    // early. Copying is ruled out so that this happens once.
    explicit DesktopIconTheme(const QString& name) : previous_(QIcon::themeName()) { QIcon::setThemeName(name); }
    ~DesktopIconTheme() { QIcon::setThemeName(previous_); }
    DesktopIconTheme(const DesktopIconTheme&) = delete;
    DesktopIconTheme& operator=(const DesktopIconTheme&) = delete;

private:
    QString previous_;
};

TEST_F(BasketDisplayTest, TilesShowTheirTypesIconsAndComeAndGoAsTheTrayChanges)
{
    const DesktopIconTheme theme(QStringLiteral("Adwaita"));
    // The icon names expected below hold only with this theme installed.
    ASSERT_TRUE(QIcon::hasThemeIcon(QStringLiteral("text-x-generic"))) << "the Adwaita icon theme is missing";
    const QString notes = folders.user(QStringLiteral("notes.txt"));
    testing::writeFile(notes, "notes");
    const QString folder = folders.user(QStringLiteral("Projects"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString gone = folders.user(QStringLiteral("gone.txt"));
    testing::writeFile(gone, "gone");
    tray.add({QUrl::fromLocalFile(notes), QUrl::fromLocalFile(folder), QUrl::fromLocalFile(gone)});
    // Removed after its path was collected for the tray, which leaves a tile whose file is
    // missing.
    ASSERT_TRUE(QFile::remove(gone));
    basket->show(QPointF(600, 400));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return isShown() && tile(QStringLiteral("gone.txt")) != nullptr; }));
    // Wide enough for every tile on one row.
    basket->window()->resize(600, 320);
    // The view's layout follows the window's resize with a delay, so the grid's own width is
    // awaited.
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return viewItem(QStringLiteral("basketGrid"))->width() >= 480; }));

    // Each tile shows the theme's icon of its file's type (text files have Adwaita's generic one), the
    // missing file's dimmed.
    const struct {
        const char* name;
        const char* icon;
        double opacity;
    } expected[] {{"notes.txt", "image://themeIcon/text-x-generic", 1.0},
        {"Projects", "image://themeIcon/inode-directory", 1.0}, {"gone.txt", "image://themeIcon/text-x-generic", 0.4}};
    for (const auto& [name, icon, opacity] : expected) {
        QQuickItem* shown = tile(QString::fromLatin1(name));
        ASSERT_NE(shown, nullptr) << name;
        // Each tile has an icon item of the same name, so the search starts at the tile and not at
        // the window.
        QQuickItem* glyph = testing::findItem(shown, QStringLiteral("basketTileIcon"));
        ASSERT_NE(glyph, nullptr) << name;
        EXPECT_EQ(glyph->property("iconSource").toString(), QLatin1String(icon)) << name;
        // The picture may arrive after the tile, so its display is awaited, while the source
        // address is compared directly.
        EXPECT_TRUE(TestDisplay::waitUntil([&] { return glyph->property("showsIcon").toBool(); })) << name;
        EXPECT_DOUBLE_EQ(glyph->opacity(), opacity) << name;
    }

    // The quick-share row leads the action row and the drag-all handle takes the rest.
    QQuickItem* share = viewItem(QStringLiteral("quickActionsBar"));
    QQuickItem* dragAll = viewItem(QStringLiteral("basketDragAllHandle"));
    QQuickItem* row = viewItem(QStringLiteral("basketActionRow"));
    ASSERT_NE(share, nullptr);
    ASSERT_NE(dragAll, nullptr);
    ASSERT_TRUE(share->isVisible());
    EXPECT_DOUBLE_EQ(share->x(), 0);
    // With a bar 100 wide, for example, the handle starts at 108; in a row of 480 it would then be
    // 372 wide to end flush.
    EXPECT_DOUBLE_EQ(dragAll->x(), share->width() + 8);
    EXPECT_DOUBLE_EQ(dragAll->x() + dragAll->width(), row->width());

    // The card's content and notice are cut to its rounded corners; border and grip lie over them.
    QQuickItem* clip = viewItem(QStringLiteral("basketCardClip"));
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->property("cornerRadius").toDouble(), 26);
    // An item is cut only if it is a descendant of the clip, so being found beneath it, or not,
    // decides the case.
    for (const char* inside : {"basketGrid", "basketNotice", "basketCardDragArea", "basketTitle"}) {
        EXPECT_NE(testing::findItem(clip, QString::fromLatin1(inside)), nullptr) << inside;
    }
    for (const char* over : {"basketBorder", "basketResizeGrip"}) {
        EXPECT_EQ(testing::findItem(clip, QString::fromLatin1(over)), nullptr) << over;
        EXPECT_NE(viewItem(QString::fromLatin1(over)), nullptr) << over;
    }

    // A file that joins grows and fades in; the tiles already there stay as they were.
    // The smallest scale and opacity each frame showed the joining file's tile at.
    double smallestScale = 1;
    double faintest = 1;
    QPointer<QQuickItem> watched;
    // afterAnimating comes once a frame on the GUI thread, so the handler may read items. The
    // first frame that has the tile sets both values; later frames only lower them.
    QObject::connect(basket->window(), &QQuickWindow::afterAnimating, basket->window(), [&] {
        if (watched != nullptr) {
            smallestScale = std::min(smallestScale, watched->scale());
            faintest = std::min(faintest, watched->opacity());
        } else if ((watched = tile(QStringLiteral("later.txt"))) != nullptr) {
            smallestScale = watched->scale();
            faintest = watched->opacity();
        }
    });
    // A QPointer becomes null when its item is destroyed, so a rebuilt tile cannot pass as the old
    // one in the comparisons below.
    const QPointer<QQuickItem> staying = tile(QStringLiteral("notes.txt"));
    const QString later = folders.user(QStringLiteral("later.txt"));
    testing::writeFile(later, "later");
    tray.add({QUrl::fromLocalFile(later)});
    // Waits for the end values. A tile that appeared at full size would get here too, but with
    // both minima still at 1, which the next checks reject.
    ASSERT_TRUE(
        TestDisplay::waitUntil([&] { return watched != nullptr && watched->scale() == 1 && watched->opacity() == 1; }));
    QQuickItem* joined = watched.data();
    EXPECT_LT(smallestScale, 0.7) << "the tile came without growing";
    EXPECT_LT(faintest, 0.1) << "the tile came without fading in";
    EXPECT_EQ(tile(QStringLiteral("notes.txt")), staying.data()) << "a tile that stays is made again";

    // The remove button says what it does under the pointer, and a click takes the file out
    // of the tray at once while its tile shrinks and fades away.
    QQuickItem* remove = testing::findItem(joined, QStringLiteral("basketTileRemove"));
    QQuickItem* removeTip = testing::findItem(joined, QStringLiteral("basketTileRemoveToolTip"));
    QQuickItem* nameTip = testing::findItem(joined, QStringLiteral("basketTileToolTip"));
    ASSERT_NE(remove, nullptr);
    ASSERT_NE(removeTip, nullptr);
    ASSERT_NE(nameTip, nullptr);
    // The pointer's target is computed once from the button's place, so a tile still moving could
    // slip from under it.
    ASSERT_TRUE(testing::waitUntilAtRest(remove));
    // Starts the measurement afresh for the leaving animation. The tile is at scale and opacity 1
    // here, so lower values can only come from its removal.
    smallestScale = 1;
    faintest = 1;
    ASSERT_TRUE(pointAt(onScreen(remove, QPointF(remove->width() / 2, remove->height() / 2))));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return removeTip->opacity() == 1; }));
    EXPECT_EQ(removeTip->property("text").toString(), QStringLiteral("Remove"));
    EXPECT_EQ(nameTip->opacity(), 0) << "the file's name shows over its remove button";
    ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    // Four files were in the tray, so three remain. The wait does not depend on the tile, which is
    // still animating.
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return tray.items().size() == 3; }));
    // The pointer becomes null when the tile is destroyed, which must have happened before the
    // minima cover the whole animation.
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return watched.isNull(); }));
    EXPECT_LT(smallestScale, 0.7) << "the tile left without shrinking";
    EXPECT_LT(faintest, 0.1) << "the tile left without fading";
    EXPECT_EQ(tile(QStringLiteral("notes.txt")), staying.data());
}

} // namespace
} // namespace larkspire
