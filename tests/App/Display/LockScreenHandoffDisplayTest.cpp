#include "App/AppDelegate.h"
#include "App/Display/LaunchedNotchDelegate.h"
#include "Core/Notch/NotchViewModel.h"
#include "Platform/Linux/X11Connection.h"

#include "Support/LogindSessionMock.h"
#include "Support/PrivateSessionBus.h"
#include "Support/ScreenLocker.h"
#include "Support/TestDisplay.h"

#include <QRasterWindow>

#include <optional>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

// A managed window mapped while the locker is up, which makes the stacking guard look again.
class ManagedWindow : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override { }
};

class LockScreenHandoffDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
        ASSERT_TRUE(systemBus.isRunning());
        ASSERT_TRUE(logind.isRunning()) << "python3-dbusmock's logind template did not start";
        // The program finds logind on the test's bus, which is the process's system bus, and its session by the id.
        qputenv("XDG_SESSION_ID", "c9");
        ASSERT_TRUE(launched.launch());
        delegate = &launched.delegate();
    }

    void TearDown() override { qunsetenv("XDG_SESSION_ID"); }

    xcb_window_t notch() const { return static_cast<xcb_window_t>(delegate->window()->winId()); }
    bool isLocked() { return delegate->container().notchViewModel().isLocked(); }

    testing::PrivateSessionBus systemBus {
        testing::PrivateSessionBus::Activation::desktop, {}, testing::PrivateSessionBus::Address::systemBus};
    testing::LogindSessionMock logind {systemBus.address(), QStringLiteral("c9")};
    testing::LaunchedNotchDelegate launched;
    AppDelegate* delegate = nullptr;
};

TEST_F(LockScreenHandoffDisplayTest, TheNotchIsWithdrawnWhileTheSessionIsLockedAndComesBackAfterTheUnlock)
{
    testing::ScreenLocker locker;
    ASSERT_NE(locker.window(), 0U) << "i3lock did not show its window";
    // As xss-lock does once the locker runs.
    ASSERT_TRUE(logind.setLockedHint(true));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return isLocked() && !TestDisplay::shownStack().contains(notch()); }));

    // Re-framing and another window showing up raise nothing while locked.
    ManagedWindow other;
    other.setGeometry(200, 200, 300, 200);
    other.show();
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return other.isExposed(); }));
    delegate->updateWindowFrame();
    EXPECT_FALSE(delegate->window()->isVisible());
    EXPECT_FALSE(TestDisplay::shownStack().contains(notch()));

    locker.unlock();
    ASSERT_TRUE(logind.setLockedHint(false));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return !isLocked() && delegate->window()->isExposed(); }));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return TestDisplay::shownStack().contains(notch()); }));
}

TEST_F(LockScreenHandoffDisplayTest, AfterTheUnlockTheNotchShowsTheOpenLockUntilTheUnlockSettles)
{
    const LockScreenManager& manager = delegate->container().lockScreenManager();
    const auto shownID = [this] {
        const NotchContentPointer& shown = delegate->container().notchViewModel().notchModel().liveActivityContent;
        return shown ? shown->id() : QString();
    };
    testing::ScreenLocker locker;
    ASSERT_NE(locker.window(), 0U) << "i3lock did not show its window";
    // The hint, unlike a Lock signal, is also read when the program finds its session.
    ASSERT_TRUE(logind.setLockedHint(true));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return manager.isLocked() && shownID() == u"lockScreen"; }));
    // Nothing of ours stands above the locker.
    EXPECT_FALSE(delegate->window()->isVisible());
    EXPECT_FALSE(TestDisplay::shownStack().contains(notch()));

    // What shows at the unlock itself: the window may take longer to come back than the unlock to settle.
    std::optional<bool> idleAtUnlock;
    QString shownAtUnlock;
    QObject context;
    QObject::connect(&manager, &LockScreenManager::isLockedChanged, &context, [&] {
        if (!manager.isLocked() && !idleAtUnlock) {
            idleAtUnlock = manager.isLockIdle();
            shownAtUnlock = shownID();
        }
    });
    locker.unlock();
    ASSERT_TRUE(logind.setLockedHint(false));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return !manager.isLocked() && delegate->window()->isExposed(); }));
    EXPECT_EQ(idleAtUnlock, std::optional<bool>(false));
    EXPECT_EQ(shownAtUnlock, QStringLiteral("lockScreen"));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return manager.isLockIdle() && shownID().isEmpty(); }));
    EXPECT_TRUE(delegate->window()->isExposed());
}

} // namespace
} // namespace larkspire
