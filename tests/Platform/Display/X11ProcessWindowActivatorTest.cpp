/*
 * Runs the activator against a live X display. A window of this very process is shown, minimised
 * and then expected back as the active window. A child process without windows and impossible
 * process ids must be refused first, so an activator that simply answers true cannot pass.
 */
#include "Platform/Linux/X11ProcessWindowActivator.h"

#include "Support/TestDisplay.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRasterWindow>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

TEST(X11ProcessWindowActivatorTest, BringsTheMinimisedWindowOfAProcessForward)
{
    ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
    QRasterWindow window;
    window.setGeometry(100, 100, 400, 300);
    window.show();
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return window.isExposed(); }));
    window.showMinimized();
    // Unless activation is lost first, the last check could pass with the activator doing nothing.
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return TestDisplay::activeWindow() != window.winId(); }));

    X11ProcessWindowActivator windows;
    QProcess windowless;
    windowless.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(windowless.waitForStarted());
    EXPECT_FALSE(windows.activateWindowOf(windowless.processId()));
    // 1 << 40 has no bits in its low 32, so cut to 32 bits it would turn into 0.
    for (const qint64 impossible : {qint64(0), qint64(-1), qint64(1) << 40}) {
        EXPECT_FALSE(windows.activateWindowOf(impossible)) << impossible;
    }
    windowless.kill();
    windowless.waitForFinished();

    EXPECT_TRUE(windows.activateWindowOf(QCoreApplication::applicationPid()));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return TestDisplay::activeWindow() == window.winId(); }));
}

} // namespace
} // namespace larkspire
