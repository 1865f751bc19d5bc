#pragma once

// Makes a weston nested on the test display draw its whole screen again.
//
// Weston's X11 output draws only while something asks it to. A surface that
// is committed while weston idles may stay undrawn until the next input or
// expose of weston's window (seen with XWayland's windows and with weston's
// start-up fade): the screen then shows what was there before, however long a
// test waits. An expose, made by mapping and unmapping a one-pixel window over
// a corner of weston's window, makes weston draw all of it again, without
// input that its clients would hear.
//
//   testing::WestonRepaintNudge nudge;
//   waitUntil([&] { nudge(screen.bottomRight()); return isWhite(point); });

#include "Platform/Linux/X11Connection.h"

#include <QElapsedTimer>
#include <QPoint>

#include <xcb/xcb.h>

namespace larkspire::testing {

class WestonRepaintNudge {
public:
    // Asks for one full redraw, at most every so often: each costs weston a
    // whole frame, and the checks that follow poll far more often. `corner` is
    // on weston's window, where no check reads the screen.
    void operator()(QPoint corner)
    {
        if (since_.isValid() && since_.elapsed() < minimumIntervalMilliseconds) {
            return;
        }
        since_.start();
        xcb_connection_t* connection = X11Connection::qtConnection();
        const xcb_window_t window = xcb_generate_id(connection);
        const uint32_t overrideRedirect = 1;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, X11Connection::rootWindow(),
            static_cast<int16_t>(corner.x()), static_cast<int16_t>(corner.y()), 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
            XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
        xcb_map_window(connection, window);
        xcb_destroy_window(connection, window);
        xcb_flush(connection);
    }

private:
    static constexpr int minimumIntervalMilliseconds = 200;

    QElapsedTimer since_;
};

} // namespace larkspire::testing
