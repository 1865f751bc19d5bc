#pragma once

// What the test session's screen shows, read back from the root window on a
// connection of its own (so the answer is the server's, composited or not),
// and whether a compositing manager runs there.
//
//   testing::ScreenPixels screen;
//   EXPECT_EQ(screen.at({40, 40}), qRgb(200, 40, 40));
//   const QImage panel = screen.area({800, 0, 320, 200});

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <optional>

// Xlib last: its macros clash with Qt's names.
#include "Support/XDisplayConnection.h"

#include <X11/Xutil.h>

namespace larkspire::testing {

class ScreenPixels {
public:
    bool isOpen() const { return connection_.isOpen(); }

    // None outside the screen.
    std::optional<QRgb> at(QPoint point) const
    {
        XImage* image
            = XGetImage(display(), DefaultRootWindow(display()), point.x(), point.y(), 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return std::nullopt;
        }
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return qRgb(static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
            static_cast<int>(pixel & 0xff));
    }

    // What `area` of the screen shows; a null picture when it is not all on the screen.
    QImage area(QRect area) const
    {
        const int screen = DefaultScreen(display());
        if (!QRect(0, 0, DisplayWidth(display(), screen), DisplayHeight(display(), screen)).contains(area)) {
            return {};
        }
        XImage* image = XGetImage(display(), DefaultRootWindow(display()), area.x(), area.y(), area.width(),
            area.height(), AllPlanes, ZPixmap);
        if (image == nullptr) {
            return {};
        }
        QImage picture(area.size(), QImage::Format_RGB32);
        for (int y = 0; y < area.height(); ++y) {
            for (int x = 0; x < area.width(); ++x) {
                picture.setPixel(x, y, 0xff000000U | (XGetPixel(image, x, y) & 0xffffffU));
            }
        }
        XDestroyImage(image);
        return picture;
    }

    // Paints all of `window` in one colour, as if what it showed were lost, and has the
    // server ask it to show itself again, as the server does when a window's pixels are gone.
    void spoil(quint64 window, QRgb colour) const
    {
        const auto id = static_cast<Window>(window);
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display(), id, &attributes) == 0) {
            return;
        }
        GC context = XCreateGC(display(), id, 0, nullptr);
        XSetForeground(display(), context, colour & 0xffffffU);
        XFillRectangle(display(), id, context, 0, 0, static_cast<unsigned>(attributes.width),
            static_cast<unsigned>(attributes.height));
        XFreeGC(display(), context);
        XClearArea(display(), id, 0, 0, 0, 0, True);
        XSync(display(), False);
    }

    bool isCompositing() const
    {
        const Atom selection = XInternAtom(display(), "_NET_WM_CM_S0", False);
        return XGetSelectionOwner(display(), selection) != None;
    }

private:
    Display* display() const { return connection_.display(); }

    XDisplayConnection connection_;
};

} // namespace larkspire::testing
