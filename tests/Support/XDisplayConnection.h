#pragma once

// A connection of a test's own to the test session's X display, open from its
// making until its owner closes it or goes. Null where the display cannot be
// reached: whoever holds one tells that through isOpen(), and the test asserts it.
//
//   testing::XDisplayConnection connection;
//   ASSERT_TRUE(connection.isOpen());
//   XSync(connection.display(), False);

#include <utility>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>

namespace larkspire::testing {

class XDisplayConnection {
public:
    XDisplayConnection() : display_(XOpenDisplay(nullptr)) { }
    ~XDisplayConnection() { close(); }
    XDisplayConnection(XDisplayConnection&& other) noexcept : display_(std::exchange(other.display_, nullptr)) { }
    XDisplayConnection& operator=(XDisplayConnection&& other) noexcept
    {
        if (this != &other) {
            close();
            display_ = std::exchange(other.display_, nullptr);
        }
        return *this;
    }
    XDisplayConnection(const XDisplayConnection&) = delete;
    XDisplayConnection& operator=(const XDisplayConnection&) = delete;

    bool isOpen() const { return display_ != nullptr; }
    Display* display() const { return display_; }

    // What the connection made on the server (windows, grabs, selections) goes with it.
    void close()
    {
        if (display_ != nullptr) {
            XCloseDisplay(std::exchange(display_, nullptr));
        }
    }

private:
    Display* display_;
};

} // namespace larkspire::testing
