#pragma once

// What the test session's screen shows, read back from the root window on a
// connection of its own (so the answer is the server's, composited or not),
// and whether a compositing manager runs there.
//
//   testing::ScreenPixels screen;
//   EXPECT_EQ(screen.at({40, 40}), qRgb(200, 40, 40));

#include <QPoint>
#include <QRgb>

#include <optional>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace larkspire::testing {

class ScreenPixels {
public:
    ScreenPixels() : display_(XOpenDisplay(nullptr)) { }
    ~ScreenPixels()
    {
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
    }
    ScreenPixels(const ScreenPixels&) = delete;
    ScreenPixels& operator=(const ScreenPixels&) = delete;

    bool isOpen() const { return display_ != nullptr; }

    // None outside the screen.
    std::optional<QRgb> at(QPoint point) const
    {
        XImage* image
            = XGetImage(display_, DefaultRootWindow(display_), point.x(), point.y(), 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return std::nullopt;
        }
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return qRgb(static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
            static_cast<int>(pixel & 0xff));
    }

    bool isCompositing() const
    {
        const Atom selection = XInternAtom(display_, "_NET_WM_CM_S0", False);
        return XGetSelectionOwner(display_, selection) != None;
    }

private:
    Display* display_;
};

} // namespace larkspire::testing
