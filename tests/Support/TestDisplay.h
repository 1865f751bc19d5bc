#pragma once

// Helpers for tests on the real X display of the test session.
//
//   ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
//   TestDisplay::run("xdotool", {"mousemove", "10", "10", "click", "1"});
//   ASSERT_TRUE(TestDisplay::waitUntil([&] { return spy.count() == 1; }));

#include "Platform/Linux/X11Connection.h"
#include "Support/EventCounter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <optional>

namespace larkspire::testing::TestDisplay {

inline bool isAvailable()
{
    return !qEnvironmentVariableIsEmpty("LARKSPIRE_TEST_DISPLAY") && QCoreApplication::instance() != nullptr
        && qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("xcb");
}

// A display test fails, never skips, outside the test session.
inline const char* missingReason()
{
    return "needs the X display of the test session (LARKSPIRE_TEST_DISPLAY)";
}

// Runs an X tool (xdotool, wmctrl, ...) to completion; true when it exited with 0.
inline bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The window the window manager reports active (_NET_ACTIVE_WINDOW); 0 for none.
inline quint64 activeWindow()
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
    if (!process.waitForFinished(10000) || process.exitCode() != 0) {
        return 0;
    }
    return process.readAllStandardOutput().trimmed().toULongLong();
}

// The deepest window under the pointer: the one a press goes to now, as the
// server sees stacking, mapping and input shapes (0 for none). A window that Qt
// reports exposed may not be there yet (the window manager still framing it, a
// shape not yet applied), so tests wait for this before they click.
inline quint64 windowUnderPointer()
{
    xcb_connection_t* connection = larkspire::X11Connection::qtConnection();
    xcb_window_t window = larkspire::X11Connection::rootWindow();
    while (connection != nullptr && window != 0) {
        xcb_query_pointer_reply_t* reply
            = xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr);
        const xcb_window_t child = reply != nullptr ? reply->child : 0;
        std::free(reply);
        if (child == 0) {
            return window;
        }
        window = child;
    }
    return 0;
}

// Where the pointer is in `window`'s coordinates as the server sees it: where a
// press there lands in that window. Empty when the pointer is on another screen.
inline std::optional<QPoint> pointerIn(quint64 window)
{
    xcb_connection_t* connection = X11Connection::qtConnection();
    xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(
        connection, xcb_query_pointer(connection, static_cast<xcb_window_t>(window)), nullptr);
    std::optional<QPoint> position;
    if (reply != nullptr && reply->same_screen) {
        position = QPoint(reply->win_x, reply->win_y);
    }
    std::free(reply);
    return position;
}

// Where the server shows `window`, in root coordinates; empty when it is unknown or not viewable.
inline QRect shownGeometry(quint64 window)
{
    xcb_connection_t* connection = X11Connection::qtConnection();
    const auto id = static_cast<xcb_window_t>(window);
    xcb_get_window_attributes_reply_t* attributes
        = xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr);
    const bool viewable = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, X11Connection::rootWindow(), 0, 0), nullptr);
    QRect shown;
    if (viewable && size != nullptr && origin != nullptr) {
        shown = QRect(origin->dst_x, origin->dst_y, size->width, size->height);
    }
    std::free(size);
    std::free(origin);
    return shown;
}

// The root window's shown children, bottom to top.
inline QList<xcb_window_t> shownStack()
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

// Writes the root window's _NET_CURRENT_DESKTOP again with the same value: a root
// property change that reaches a watcher after every change made before it, so a
// test can wait for the watcher to have caught up.
inline bool touchCurrentDesktop()
{
    return run(QStringLiteral("xprop"),
        {QStringLiteral("-root"), QStringLiteral("-f"), QStringLiteral("_NET_CURRENT_DESKTOP"), QStringLiteral("32c"),
            QStringLiteral("-set"), QStringLiteral("_NET_CURRENT_DESKTOP"), QStringLiteral("0")});
}

// Lets the event loop run until `condition` holds; the X server answers
// asynchronously, so tests wait for the effect they expect, never for a time.
// The limit only ends a test that fails: it is long enough for the sanitizer build.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMilliseconds = 20000)
{
    QDeadlineTimer deadline(timeoutMilliseconds);
    // Wakes the loop now and then for conditions that poll the server.
    QTimer wake;
    wake.start(10);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Waits until `window` has received the pointer events sent before: a move of
// one point to the right, sent after them, reaches it after them. The pointer
// must be over the window and stay there after the move.
inline bool pointerEventsReached(QWindow& window)
{
    EventCounter counter(QEvent::MouseMove);
    window.installEventFilter(&counter);
    const bool reached = run(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove_relative"), QStringLiteral("1"), QStringLiteral("0")})
        && waitUntil([&] { return counter.count > 0; });
    window.removeEventFilter(&counter);
    return reached;
}

// Moves the pointer to `point`, waits until a press there goes to `window` (and,
// with `reaches`, lands where it holds for the press's place in the window's
// coordinates) and clicks `button`.
inline bool clickOn(quint64 window, QPoint point, int button = 1, const std::function<bool(QPoint)>& reaches = {})
{
    const auto pressLands = [&] {
        if (windowUnderPointer() != window) {
            return false;
        }
        const std::optional<QPoint> pointer = pointerIn(window);
        return !reaches || (pointer && reaches(*pointer));
    };
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())})
        && waitUntil(pressLands) && run(QStringLiteral("xdotool"), {QStringLiteral("click"), QString::number(button)});
}

} // namespace larkspire::testing::TestDisplay
