#pragma once

// The shapes the X server holds for a window, read on a connection of its own:
// where the window shows on the screen (its bounding shape) and where it takes
// the pointer (its input shape), in the window's own device pixels. A window
// without a shape of that kind gives its whole area.
//
//   testing::ServerWindowShapes shapes;
//   EXPECT_FALSE(shapes.bounding(window.winId()).contains(QPoint(3, 3)));

#include <QRegion>

// Xlib last: its macros clash with Qt's names.
#include "Support/XDisplayConnection.h"

#include <X11/extensions/shape.h>

namespace larkspire::testing {

class ServerWindowShapes {
public:
    bool isOpen() const { return connection_.isOpen(); }

    QRegion bounding(quint64 window) const { return shape(window, ShapeBounding); }
    QRegion input(quint64 window) const { return shape(window, ShapeInput); }

private:
    QRegion shape(quint64 window, int kind) const
    {
        int count = 0;
        int ordering = 0;
        XRectangle* rectangles
            = XShapeGetRectangles(connection_.display(), static_cast<Window>(window), kind, &count, &ordering);
        QRegion region;
        for (int index = 0; index < count; ++index) {
            region
                += QRect(rectangles[index].x, rectangles[index].y, rectangles[index].width, rectangles[index].height);
        }
        if (rectangles != nullptr) {
            XFree(rectangles);
        }
        return region;
    }

    XDisplayConnection connection_;
};

} // namespace larkspire::testing
