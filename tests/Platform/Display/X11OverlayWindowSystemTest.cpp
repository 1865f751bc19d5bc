#include "Platform/Linux/X11OverlayWindowSystem.h"
#include "Platform/Linux/X11Connection.h"

#include "Support/TestDisplay.h"

#include <QMouseEvent>
#include <QRasterWindow>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdlib>

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

// A window that counts the presses it receives.
class PressRecorder : public QRasterWindow {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void paintEvent(QPaintEvent*) override { }
};

class X11OverlayWindowSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TestDisplay::isAvailable()) {
            GTEST_SKIP() << TestDisplay::skipReason();
        }
    }

    static bool isTopmost(const QWindow& window)
    {
        xcb_connection_t* connection = X11Connection::qtConnection();
        xcb_query_tree_reply_t* tree
            = xcb_query_tree_reply(connection, xcb_query_tree(connection, X11Connection::rootWindow()), nullptr);
        if (tree == nullptr) {
            return false;
        }
        const int count = xcb_query_tree_children_length(tree);
        const bool topmost = count > 0 && xcb_query_tree_children(tree)[count - 1] == window.winId();
        std::free(tree);
        return topmost;
    }
};

TEST_F(X11OverlayWindowSystemTest, ClicksOutsideTheInputRegionReachTheWindowBelow)
{
    PressRecorder below;
    below.setGeometry(0, 0, 900, 700);
    below.show();
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return below.isExposed(); }));

    PressRecorder overlay;
    overlay.setGeometry(200, 100, 400, 300);
    X11OverlayWindowSystem system;
    system.prepareOverlay(overlay);
    system.setInputRegion(overlay, QRegion(150, 0, 100, 40));
    overlay.show();
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return overlay.isExposed(); }));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return overlay.position() == QPoint(200, 100); }));

    ASSERT_TRUE(TestDisplay::clickOn(below.winId(), QPoint(800, 650)));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return below.presses == 1; }));

    // Inside the overlay's rectangle but outside its region: passes through.
    ASSERT_TRUE(TestDisplay::clickOn(below.winId(), overlay.mapToGlobal(QPoint(20, 200))));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return below.presses == 2; }));
    EXPECT_EQ(overlay.presses, 0);

    // Inside the region: the overlay takes it.
    ASSERT_TRUE(TestDisplay::clickOn(overlay.winId(), overlay.mapToGlobal(QPoint(200, 20))));
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return overlay.presses == 1; }));
    EXPECT_EQ(below.presses, 2);
}

TEST_F(X11OverlayWindowSystemTest, StaysAboveWindowsActivatedLater)
{
    PressRecorder overlay;
    overlay.setGeometry(300, 0, 300, 80);
    X11OverlayWindowSystem system;
    system.prepareOverlay(overlay);
    overlay.show();
    system.raise(overlay);
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return overlay.isExposed(); }));

    PressRecorder later;
    later.setGeometry(0, 0, 1000, 600);
    later.show();
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return later.isExposed(); }));
    later.requestActivate();
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return later.isActive(); }));
    // The window manager raises the new window first; the overlay goes back on top right after.
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return isTopmost(overlay); }));
    EXPECT_TRUE(later.isActive());
    EXPECT_FALSE(overlay.isActive());
}

} // namespace
} // namespace larkspire
