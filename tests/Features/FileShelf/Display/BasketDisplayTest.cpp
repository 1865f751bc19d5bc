#include "Core/Settings/MediaAndFilesSettingsStore.h"
#include "Features/FileShelf/Basket/BasketController.h"
#include "Features/FileShelf/Basket/BasketWindow.h"
#include "Features/FileTray/FileTrayTestSupport.h"
#include "Features/FileTray/FileTrayViewModel.h"
#include "Foundation/EventLoopScheduler.h"
#include "Platform/Linux/X11DragPasteboard.h"
#include "Platform/Linux/X11RawPointerEventSource.h"
#include "Platform/Linux/X11TaskbarExclusion.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/TestDisplay.h"
#include "Support/TestFiles.h"

#include <QCursor>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

// Last: they bring Xlib and its macros.
#include "Support/XdndDragSource.h"
#include "Support/XdndDropSource.h"

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

// The basket over the display's real pointer and drag selection, with its real view.
class BasketDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
        ASSERT_TRUE(dragSource.isOpen());
        QmlModuleImports::addTo(engine);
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
            .makeQuickActions = {},
        });
        basket->start();
    }

    static bool xdotool(const QStringList& arguments) { return TestDisplay::run(QStringLiteral("xdotool"), arguments); }

    // Presses at (600, 400), lets a file drag take the drag selection when asked, and shakes.
    void pressAndShake(bool withFileDrag)
    {
        ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("600"), QStringLiteral("400"),
            QStringLiteral("mousedown"), QStringLiteral("1")}));
        settle(50);
        if (withFileDrag) {
            dragSource.beginDrag({"text/uri-list", "text/plain"});
        }
        // Relative moves, which the X server reports as raw motion (absolute ones warp the pointer).
        for (const int dx : {40, 40, -80, -80, 80, 80, -80, -80, 80, 80}) {
            ASSERT_TRUE(xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("--"), QString::number(dx),
                QStringLiteral("0")}));
            settle(30);
        }
    }
    void release() { ASSERT_TRUE(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")})); }
    static void settle(int milliseconds)
    {
        QDeadlineTimer deadline(milliseconds);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
    bool isShown() const { return basket->window() != nullptr && basket->window()->isVisible(); }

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
    xprop.start(QStringLiteral("xprop"),
        {QStringLiteral("-id"), QString::number(basket->window()->winId()), QStringLiteral("_NET_WM_STATE")});
    ASSERT_TRUE(xprop.waitForFinished());
    const QByteArray state = xprop.readAllStandardOutput();
    EXPECT_TRUE(state.contains("_NET_WM_STATE_SKIP_TASKBAR")) << state.constData();
    EXPECT_TRUE(state.contains("_NET_WM_STATE_SKIP_PAGER")) << state.constData();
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
    const auto target = static_cast<unsigned long>(basket->window()->winId());
    drop.enter(target);
    drop.moveTo(target, basket->window()->geometry().center(), "XdndActionCopy");
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return drop.status().has_value(); }));
    EXPECT_TRUE(drop.status()->accepted);
    EXPECT_TRUE(basket->isTargeted());
    drop.drop(target);
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return drop.finished().has_value(); }));
    EXPECT_TRUE(drop.finished()->accepted);
    EXPECT_EQ(drop.finished()->action, QByteArray("XdndActionCopy"));

    ASSERT_TRUE(TestDisplay::waitUntil([&] { return basket->items().size() == 1; }));
    EXPECT_EQ(basket->items().first().toMap().value(QStringLiteral("displayName")),
        QStringLiteral("larkspire-basket-drop.txt"));
    release();
    settle(600);
    EXPECT_TRUE(isShown());
}

} // namespace
} // namespace larkspire
