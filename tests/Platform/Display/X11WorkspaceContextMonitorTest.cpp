/*
 * Runs the monitor against a live X display and its window manager. Each of two windows in turn is
 * activated and then switched into and out of fullscreen by the wmctrl program, while signal spies
 * record what the monitor reports. The second round shows that the monitor follows the newly
 * active window instead of staying with the first.
 */
#include "Platform/Linux/X11WorkspaceContextMonitor.h"

#include "Support/TestDisplay.h"

#include <QRasterWindow>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

// With -i, wmctrl takes the value after -r as a numeric window id instead of a title. The action
// has the form "add,fullscreen", and the request goes to the window manager rather than through
// Qt.
bool changeFullscreen(const QWindow& window, const char* action)
{
    return TestDisplay::run(QStringLiteral("wmctrl"),
        {QStringLiteral("-i"), QStringLiteral("-r"), QString::number(window.winId()), QStringLiteral("-b"),
            QString::fromLatin1(action)});
}

TEST(X11WorkspaceContextMonitorTest, ReportsActivationAndTheStateChangesOfTheWindowActiveNow)
{
    ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
    X11WorkspaceContextMonitor monitor;
    monitor.start();
    QSignalSpy activations(&monitor, &WorkspaceContextMonitor::activeApplicationChanged);
    QSignalSpy stateChanges(&monitor, &WorkspaceContextMonitor::activeWindowStateChanged);
    QSignalSpy spaces(&monitor, &WorkspaceContextMonitor::activeSpaceChanged);

    QRasterWindow windows[2];
    for (int index = 0; index < 2; ++index) {
        QRasterWindow& window = windows[index];
        window.setGeometry(100 + 500 * index, 100, 400, 300);
        // Cleared before show, because a window manager may activate a new window before
        // requestActivate is called.
        activations.clear();
        window.show();
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return window.isExposed(); }));
        window.requestActivate();
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return TestDisplay::activeWindow() == window.winId(); }));
        // Once this later root change is reported, the activation before it has been handled.
        spaces.clear();
        ASSERT_TRUE(TestDisplay::touchCurrentDesktop());
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return !spaces.isEmpty(); }));
        EXPECT_FALSE(activations.isEmpty());

        // Drops the state changes that came with showing and activating, so that only the wmctrl
        // request can satisfy the wait.
        stateChanges.clear();
        ASSERT_TRUE(changeFullscreen(window, "add,fullscreen"));
        EXPECT_TRUE(TestDisplay::waitUntil([&] { return !stateChanges.isEmpty(); })) << "window " << index;
        // Cleared again so that leaving fullscreen needs a report of its own.
        stateChanges.clear();
        ASSERT_TRUE(changeFullscreen(window, "remove,fullscreen"));
        EXPECT_TRUE(TestDisplay::waitUntil([&] { return !stateChanges.isEmpty(); })) << "window " << index;
    }
    monitor.stop();
}

} // namespace
} // namespace larkspire
