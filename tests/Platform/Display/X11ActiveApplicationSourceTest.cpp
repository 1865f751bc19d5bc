/*
 * Checks that the source names the window that is active now and can repeat the answer without a
 * round trip to the X server. The test activates two windows in turn, waits until the source
 * reports each, then asks again while a second client has grabbed the server. A helper thread ends
 * that grab once the answer is in or the limit is over, so a source that does ask the server fails
 * the test instead of hanging it.
 */
#include "Platform/Linux/X11ActiveApplicationSource.h"

#include "Support/TestDisplay.h"

#include <QCoreApplication>
#include <QRasterWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

// Whether `ask` answers while another client holds the server: a request on
// Qt's connection waits until the server is let go, after `limit` at most.
bool answersWhileTheServerIsHeld(const std::function<void()>& ask, std::chrono::seconds limit)
{
    Display* holder = X11Connection::openPrivateDisplay("holding the server in a test");
    if (holder == nullptr) {
        return false;
    }
    XGrabServer(holder);
    // Returns only when the server has handled the grab, so the grab is in force before `ask`
    // runs.
    XSync(holder, False);
    std::mutex mutex;
    std::condition_variable answeredChanged;
    bool answered = false;
    bool answeredWhileHeld = false;
    std::thread release([&] {
        std::unique_lock lock(mutex);
        // Gives the value of `answered` at the end: true for an answer in time, false after the
        // limit. An answer set before this wait begins counts too, as the condition is looked at
        // first.
        answeredWhileHeld = answeredChanged.wait_for(lock, limit, [&] { return answered; });
        XUngrabServer(holder);
        XSync(holder, False);
    });
    ask();
    {
        const std::lock_guard lock(mutex);
        answered = true;
    }
    answeredChanged.notify_one();
    release.join();
    XCloseDisplay(holder);
    return answeredWhileHeld;
}

TEST(X11ActiveApplicationSourceTest, FollowsTheActiveWindowAndAnswersWithoutTheServerWhileItStays)
{
    ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
    X11ActiveApplicationSource source;
    QRasterWindow windows[2];
    for (int index = 0; index < 2; ++index) {
        QRasterWindow& window = windows[index];
        window.setGeometry(100 + 500 * index, 100, 400, 300);
        window.show();
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return window.isExposed(); }));
        window.requestActivate();
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return TestDisplay::activeWindow() == window.winId(); }));
        // The source may learn of the change later than the check above, so it is polled until it
        // has caught up.
        ASSERT_TRUE(TestDisplay::waitUntil([&] {
            const std::optional<ActiveApplication> active = source.activeApplication();
            return active && active->window == window.winId();
        })) << "window "
            << index;
        EXPECT_EQ(source.activeApplication()->processId, QCoreApplication::applicationPid());

        std::optional<ActiveApplication> answer;
        EXPECT_TRUE(answersWhileTheServerIsHeld([&] { answer = source.activeApplication(); }, std::chrono::seconds(5)))
            << "window " << index;
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->window, window.winId());
    }
}

} // namespace
} // namespace larkspire
