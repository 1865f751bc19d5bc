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
#include <X11/Xlib.h>

namespace larkspire::testing {

class KeyGrabbingClient {
public:
    explicit KeyGrabbingClient(const char* keysymName, unsigned int modifiers = 0) : display_(XOpenDisplay(nullptr))
    {
        if (display_ == nullptr) {
            return;
        }
        keycode_ = XKeysymToKeycode(display_, XStringToKeysym(keysymName));
        refused() = false;
        const XErrorHandler previous = XSetErrorHandler(&noteRefusal);
        XGrabKey(display_, keycode_, modifiers, DefaultRootWindow(display_), True, GrabModeAsync, GrabModeAsync);
        XSync(display_, False);
        XSetErrorHandler(previous);
        isRefused_ = refused();
    }
    ~KeyGrabbingClient() { release(); }
    KeyGrabbingClient(const KeyGrabbingClient&) = delete;
    KeyGrabbingClient& operator=(const KeyGrabbingClient&) = delete;

    bool holds() const { return display_ != nullptr && keycode_ != 0 && !isRefused_; }
    // The presses come in so far.
    int presses()
    {
        if (display_ != nullptr) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                presses_ += event.type == KeyPress ? 1 : 0;
            }
        }
        return presses_;
    }
    void release()
    {
        if (display_ != nullptr) {
            XCloseDisplay(display_);
            display_ = nullptr;
        }
    }

private:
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

    Display* display_ = nullptr;
    KeyCode keycode_ = 0;
    bool isRefused_ = false;
    int presses_ = 0;
};

} // namespace larkspire::testing
