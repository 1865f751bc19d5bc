#pragma once

// A real screen locker on the test display: i3lock's override-redirect window
// over the whole screen, which nothing announces unless the test does.
//
//   ScreenLocker locker;
//   ASSERT_NE(locker.window(), 0U) << "i3lock did not show its window";
//   locker.unlock();

#include <QProcess>

#include <xcb/xcb.h>

namespace larkspire::testing {

class ScreenLocker {
public:
    // Waits until the locker's window exists (0 when it did not come up).
    ScreenLocker();
    ~ScreenLocker();
    ScreenLocker(const ScreenLocker&) = delete;
    ScreenLocker& operator=(const ScreenLocker&) = delete;

    xcb_window_t window() const { return static_cast<xcb_window_t>(window_); }
    // The user typed the password: the locker ends.
    void unlock();

private:
    QProcess process_;
    quint64 window_ = 0;
};

} // namespace larkspire::testing
