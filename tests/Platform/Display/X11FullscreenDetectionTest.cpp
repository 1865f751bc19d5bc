/*
 * Checks that a screen counts as fullscreen while its active window is, and no longer once that
 * window has left the state. The window is activated first, then wmctrl switches the state on and
 * off from outside the program, and the operator is polled after each switch.
 */
#include "Platform/InactiveOverlayWindowSystem.h"
#include "Platform/Linux/X11SkyLightOperator.h"

#include "Support/TestDisplay.h"

#include <QGuiApplication>
#include <QRasterWindow>
#include <QScreen>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

// The window manager makes the change when it handles wmctrl's request, so callers wait for the
// effect even after a true result.
bool setFullscreen(const QWindow& window, bool on)
{
    return TestDisplay::run(QStringLiteral("wmctrl"),
        {QStringLiteral("-i"), QStringLiteral("-r"), QString::number(window.winId()), QStringLiteral("-b"),
            on ? QStringLiteral("add,fullscreen") : QStringLiteral("remove,fullscreen")});
}

TEST(X11FullscreenDetectionTest, FollowsTheActiveWindowsFullscreenState)
{
    ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
    InactiveOverlayWindowSystem overlays;
    X11SkyLightOperator skyLight(overlays);
    QScreen& screen = *QGuiApplication::primaryScreen();

    QRasterWindow window;
    window.setGeometry(100, 100, 400, 300);
    window.show();
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return window.isExposed(); }));
    window.requestActivate();
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return window.isActive(); }));
    // An active window of ordinary size gives false, so the later true comes from the state and
    // not from activation.
    EXPECT_FALSE(skyLight.isFullscreenSpaceActive(screen));

    ASSERT_TRUE(setFullscreen(window, true));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return skyLight.isFullscreenSpaceActive(screen); }));

    ASSERT_TRUE(setFullscreen(window, false));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return !skyLight.isFullscreenSpaceActive(screen); }));
}

} // namespace
} // namespace larkspire
