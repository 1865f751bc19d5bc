#include "Platform/Linux/X11OverlayWindowSystem.h"
#include "Platform/Linux/X11Connection.h"

#include "Support/LogRecorder.h"
#include "Support/PressRecorder.h"
#include "Support/ScreenLocker.h"
#include "Support/TestDisplay.h"

#include <QMouseEvent>
#include <QProcess>
#include <QRasterWindow>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

// Xlib last: its macros clash with Qt's names.
#include "Support/ServerShapeRequests.h"
#include "Support/ServerWindowShapes.h"

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

using testing::PressRecorder;

// Counts, on a connection of its own, the server's configure events of one
// window (each restacking is one) from when another window is mapped; every
// request made before a count has reached the server.
class RestackRecorder {
public:
    explicit RestackRecorder(xcb_window_t window) : window_(window), connection_(xcb_connect(nullptr, nullptr))
    {
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, X11Connection::rootWindow(), XCB_CW_EVENT_MASK, &mask);
        roundTrip(connection_);
    }
    ~RestackRecorder() { xcb_disconnect(connection_); }
    RestackRecorder(const RestackRecorder&) = delete;
    RestackRecorder& operator=(const RestackRecorder&) = delete;

    // The window's configure events since `shown` was mapped.
    int whileShown(xcb_window_t shown)
    {
        roundTrip(X11Connection::qtConnection());
        roundTrip(connection_);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const uint8_t type = event->response_type & 0x7F;
            if (type == XCB_MAP_NOTIFY && reinterpret_cast<xcb_map_notify_event_t*>(event)->window == shown) {
                isShown_ = true;
            } else if (type == XCB_CONFIGURE_NOTIFY && isShown_
                && reinterpret_cast<xcb_configure_notify_event_t*>(event)->window == window_) {
                ++count_;
            }
            std::free(event);
        }
        return count_;
    }

private:
    static void roundTrip(xcb_connection_t* connection)
    {
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }

    xcb_window_t window_;
    xcb_connection_t* connection_;
    bool isShown_ = false;
    int count_ = 0;
};

class X11OverlayWindowSystemTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason(); }

    // An overlay where the notch sits.
    static void showAtTheTop(X11OverlayWindowSystem& system, PressRecorder& overlay)
    {
        overlay.setGeometry(300, 0, 300, 80);
        system.prepareOverlay(overlay);
        overlay.show();
        system.raise(overlay);
    }

    // A managed window under the overlay's place, shown and activated: the window manager raises it.
    [[nodiscard]] static bool showActivated(PressRecorder& window)
    {
        window.setGeometry(0, 0, 1000, 600);
        window.show();
        if (!TestDisplay::waitUntil([&] { return window.isExposed(); })) {
            return false;
        }
        window.requestActivate();
        return TestDisplay::waitUntil([&] { return window.isActive(); });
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
    X11OverlayWindowSystem system;
    showAtTheTop(system, overlay);
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return overlay.isExposed(); }));

    PressRecorder later;
    ASSERT_TRUE(showActivated(later));
    // The window manager raises the new window first; the overlay goes back on top right after.
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return isTopmost(overlay); }));
    EXPECT_TRUE(later.isActive());
    EXPECT_FALSE(overlay.isActive());
}

TEST_F(X11OverlayWindowSystemTest, NeverRaisedAboveAScreenLockerThatNobodyAnnounced)
{
    PressRecorder overlay;
    X11OverlayWindowSystem system;
    showAtTheTop(system, overlay);
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return overlay.isExposed() && isTopmost(overlay); }));

    testing::LogRecorder log("larkspire.platform.x11");
    RestackRecorder restacks(static_cast<xcb_window_t>(overlay.winId()));
    testing::ScreenLocker locker;
    ASSERT_NE(locker.window(), 0U) << "i3lock did not show its window";
    // The guard has looked at the stack with the locker on top and left it
    // there: the overlay was not restacked, not even for a moment.
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return log.contains(QStringLiteral("screen locker")); }));
    EXPECT_EQ(restacks.whileShown(locker.window()), 0);

    // A window activated meanwhile is stayed above again once the locker has gone.
    PressRecorder later;
    ASSERT_TRUE(showActivated(later));
    EXPECT_EQ(restacks.whileShown(locker.window()), 0);
    locker.unlock();
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return isTopmost(overlay); }));
}

// The server exposes a window again at every shape request, whatever the shape: each
// shape goes to the server only when the window does not have it already.
TEST_F(X11OverlayWindowSystemTest, SendsAShapeOnlyWhenTheWindowDoesNotHaveIt)
{
    PressRecorder overlay;
    X11OverlayWindowSystem system;
    showAtTheTop(system, overlay);
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return overlay.isExposed(); }));
    testing::ServerWindowShapes shapes;
    ASSERT_TRUE(shapes.isOpen());
    auto requests = std::make_unique<testing::ServerShapeRequests>(overlay.winId());
    ASSERT_TRUE(requests->isOpen());
    Display* program = X11Connection::qtDisplay();
    const QRegion notch(100, 0, 100, 40);
    const QRegion wider(90, 0, 120, 40);

    const struct {
        const char* step;
        std::function<void()> take;
        int bounding;
        int input;
    } steps[] = {
        {"an input region", [&] { system.setInputRegion(overlay, notch); }, 0, 1},
        {"the same input region", [&] { system.setInputRegion(overlay, notch); }, 0, 1},
        {"a drawn region", [&] { system.setDrawnRegion(overlay, notch); }, 1, 1},
        {"the same drawn region", [&] { system.setDrawnRegion(overlay, notch); }, 1, 1},
        {"the same region in two pieces",
            [&] { system.setDrawnRegion(overlay, QRegion(100, 0, 50, 40) + QRegion(150, 0, 50, 40)); }, 1, 1},
        {"a wider input region", [&] { system.setInputRegion(overlay, wider); }, 1, 2},
        {"a wider drawn region", [&] { system.setDrawnRegion(overlay, wider); }, 2, 2},
        {"no input region", [&] { system.setInputRegion(overlay, QRegion()); }, 2, 3},
        {"no input region again", [&] { system.setInputRegion(overlay, QRegion()); }, 2, 3},
        {"the narrower regions",
            [&] {
                system.setInputRegion(overlay, notch);
                system.setDrawnRegion(overlay, notch);
            },
            3, 4},
    };
    for (const auto& step : steps) {
        step.take();
        EXPECT_EQ(requests->bounding(program), step.bounding) << "bounding shape requests after " << step.step;
        EXPECT_EQ(requests->input(program), step.input) << "input shape requests after " << step.step;
    }
    EXPECT_EQ(shapes.input(overlay.winId()), notch);
    EXPECT_EQ(shapes.bounding(overlay.winId()), notch);

    // A window made again has no shape of its own: it takes the same regions again.
    overlay.destroy();
    system.prepareOverlay(overlay);
    overlay.show();
    ASSERT_TRUE(TestDisplay::waitUntil([&] { return overlay.isExposed(); }));
    requests = std::make_unique<testing::ServerShapeRequests>(overlay.winId());
    system.setInputRegion(overlay, notch);
    system.setDrawnRegion(overlay, notch);
    EXPECT_EQ(requests->bounding(program), 1);
    EXPECT_EQ(requests->input(program), 1);
    EXPECT_EQ(shapes.input(overlay.winId()), notch);
    EXPECT_EQ(shapes.bounding(overlay.winId()), notch);

    // With a compositing manager the window shows whole, and what it draws is not sent while one runs.
    QProcess compositor;
    compositor.start(QStringLiteral("xcompmgr"), {});
    ASSERT_TRUE(compositor.waitForStarted()) << "xcompmgr is part of the test session";
    const QRegion whole(QRect(QPoint(0, 0), overlay.size()));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return shapes.bounding(overlay.winId()) == whole; }));
    system.setDrawnRegion(overlay, wider);
    system.setDrawnRegion(overlay, notch);
    EXPECT_EQ(requests->bounding(program), 2);
    compositor.terminate();
    ASSERT_TRUE(compositor.waitForFinished());
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return shapes.bounding(overlay.winId()) == notch; }));
    EXPECT_EQ(requests->bounding(program), 3);
    EXPECT_EQ(requests->input(program), 1);
}

} // namespace
} // namespace larkspire
