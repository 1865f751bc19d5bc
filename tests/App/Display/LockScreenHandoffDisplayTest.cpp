#include "App/AppDelegate.h"
#include "App/Display/LaunchedNotchDelegate.h"
#include "Core/Notch/NotchViewModel.h"
#include "Platform/Linux/X11Connection.h"

#include "Support/LogindSessionMock.h"
#include "Support/PrivateSessionBus.h"
#include "Support/TestDisplay.h"

#include <QProcess>
#include <QRasterWindow>

#include <gtest/gtest.h>

#include <cstdlib>

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

// A real screen locker: i3lock's override-redirect window over the whole screen.
class ScreenLocker {
public:
    ScreenLocker()
    {
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.start(QStringLiteral("i3lock"), {QStringLiteral("--nofork"), QStringLiteral("--color=000000")});
        QProcess search;
        search.start(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--classname"),
                QStringLiteral("^i3lock$")});
        if (process_.waitForStarted() && search.waitForFinished(10000)) {
            window_ = search.readAllStandardOutput().trimmed().split('\n').value(0).toULongLong();
        }
    }

    ~ScreenLocker() { unlock(); }

    xcb_window_t window() const { return static_cast<xcb_window_t>(window_); }
    // The user typed the password: the locker ends.
    void unlock()
    {
        process_.terminate();
        process_.waitForFinished();
    }

private:
    QProcess process_;
    quint64 window_ = 0;
};

// A managed window mapped while the locker is up, which makes the stacking guard look again.
class ManagedWindow : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override { }
};

// The root window's shown children, bottom to top.
QList<xcb_window_t> shownStack()
{
    xcb_connection_t* connection = X11Connection::qtConnection();
    xcb_query_tree_reply_t* tree
        = xcb_query_tree_reply(connection, xcb_query_tree(connection, X11Connection::rootWindow()), nullptr);
    QList<xcb_window_t> shown;
    if (tree == nullptr) {
        return shown;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int index = 0; index < xcb_query_tree_children_length(tree); ++index) {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, children[index]), nullptr);
        if (attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE) {
            shown.append(children[index]);
        }
        std::free(attributes);
    }
    std::free(tree);
    return shown;
}

class LockScreenHandoffDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TestDisplay::isAvailable()) {
            GTEST_SKIP() << TestDisplay::skipReason();
        }
        ASSERT_TRUE(systemBus.isRunning());
        ASSERT_TRUE(logind.isRunning()) << "python3-dbusmock's logind template did not start";
        // The program finds logind on the test's bus, and its session by the id.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", systemBus.address().toLocal8Bit());
        qputenv("XDG_SESSION_ID", "c9");
        ASSERT_TRUE(launched.launch());
        delegate = &launched.delegate();
    }

    void TearDown() override { qunsetenv("XDG_SESSION_ID"); }

    xcb_window_t notch() const { return static_cast<xcb_window_t>(delegate->window()->winId()); }
    bool isLocked() { return delegate->container().notchViewModel().isLocked(); }

    testing::PrivateSessionBus systemBus;
    testing::LogindSessionMock logind {systemBus.address(), QStringLiteral("c9")};
    testing::LaunchedNotchDelegate launched;
    AppDelegate* delegate = nullptr;
};

TEST_F(LockScreenHandoffDisplayTest, TheNotchIsWithdrawnWhileTheSessionIsLockedAndComesBackAfterTheUnlock)
{
    ScreenLocker locker;
    ASSERT_NE(locker.window(), 0U) << "i3lock did not show its window";
    // As xss-lock does once the locker runs.
    ASSERT_TRUE(logind.setLockedHint(true));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return isLocked() && !shownStack().contains(notch()); }));

    // Re-framing and another window showing up raise nothing while locked.
    ManagedWindow other;
    other.setGeometry(200, 200, 300, 200);
    other.show();
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return other.isExposed(); }));
    delegate->updateWindowFrame();
    EXPECT_FALSE(delegate->window()->isVisible());
    EXPECT_FALSE(shownStack().contains(notch()));

    locker.unlock();
    ASSERT_TRUE(logind.setLockedHint(false));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return !isLocked() && delegate->window()->isExposed(); }));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return shownStack().contains(notch()); }));
}

} // namespace
} // namespace larkspire
