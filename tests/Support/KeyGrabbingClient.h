#pragma once

// Another X client of the test session's display holding one key combination,
// as a program beside ours would: it tells whether the server gave it the
// combination (it refuses one that another client holds) and counts the
// presses of it the server hands over.
//
//   testing::KeyGrabbingClient other("v", ControlMask | ShiftMask);
//   ASSERT_TRUE(other.holds());
//   ASSERT_TRUE(QTest::qWaitFor([&] { return other.presses() == 1; }, 10000));

// Xlib last: its macros clash with Qt's names.
#include "Support/XDisplayConnection.h"

namespace larkspire::testing {

class KeyGrabbingClient {
public:
    explicit KeyGrabbingClient(const char* keysymName, unsigned int modifiers = 0)
    {
        if (!connection_.isOpen()) {
            return;
        }
        keycode_ = XKeysymToKeycode(display(), XStringToKeysym(keysymName));
        refused() = false;
        const XErrorHandler previous = XSetErrorHandler(&noteRefusal);
        XGrabKey(display(), keycode_, modifiers, DefaultRootWindow(display()), True, GrabModeAsync, GrabModeAsync);
        XSync(display(), False);
        XSetErrorHandler(previous);
        isRefused_ = refused();
    }
    KeyGrabbingClient(const KeyGrabbingClient&) = delete;
    KeyGrabbingClient& operator=(const KeyGrabbingClient&) = delete;

    bool holds() const { return connection_.isOpen() && keycode_ != 0 && !isRefused_; }
    // The presses come in so far.
    int presses()
    {
        if (connection_.isOpen()) {
            while (XPending(display()) > 0) {
                XEvent event;
                XNextEvent(display(), &event);
                presses_ += event.type == KeyPress ? 1 : 0;
            }
        }
        return presses_;
    }
    // Gives the combination back, as the client going away does.
    void release() { connection_.close(); }

private:
    Display* display() const { return connection_.display(); }
    static bool& refused()
    {
        static bool value = false;
        return value;
    }
    static int noteRefusal(Display*, XErrorEvent* error)
    {
        refused() = refused() || error->error_code == BadAccess;
        return 0;
    }

    XDisplayConnection connection_;
    KeyCode keycode_ = 0;
    bool isRefused_ = false;
    int presses_ = 0;
};

} // namespace larkspire::testing
