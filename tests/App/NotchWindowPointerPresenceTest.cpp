#include "App/NotchWindowPointerPresence.h"

#include <QEnterEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace larkspire {
namespace {

void send(QWindow& window, std::unique_ptr<QEvent> event)
{
    QGuiApplication::sendEvent(&window, event.get());
}

std::unique_ptr<QEvent> leave()
{
    return std::make_unique<QEvent>(QEvent::Leave);
}

const QPointF inside(20, 10);

// What the window hears after the pointer left it, and whether the pointer may
// then be over it again.
struct AfterLeaving {
    const char* name;
    std::function<std::unique_ptr<QEvent>()> event;
    bool mayBeOver;
};

const AfterLeaving afterLeavingCases[] = {
    {"enter", [] { return std::make_unique<QEnterEvent>(inside, inside, inside); }, true},
    {"move",
        [] {
            return std::make_unique<QMouseEvent>(
                QEvent::MouseMove, inside, inside, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        },
        true},
    {"press",
        [] {
            return std::make_unique<QMouseEvent>(
                QEvent::MouseButtonPress, inside, inside, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        },
        true},
    {"wheel",
        [] {
            return std::make_unique<QWheelEvent>(
                inside, inside, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        },
        true},
    // A key or a release reaches the window wherever the pointer is.
    {"key", [] { return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier); }, false},
    {"release",
        [] {
            return std::make_unique<QMouseEvent>(
                QEvent::MouseButtonRelease, inside, inside, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        },
        false},
    {"second leave", leave, false},
};

TEST(NotchWindowPointerPresenceTest, ThePointerMayBeOverTheWindowUntilItHearsItLeave)
{
    QWindow window;
    NotchWindowPointerPresence presence(window);
    EXPECT_TRUE(presence.mayBeOverWindow());
    send(window, leave());
    EXPECT_FALSE(presence.mayBeOverWindow());
}

// A leave the pointer comes straight back from is the window changing under
// it; one that nothing follows is the pointer gone, told once.
TEST(NotchWindowPointerPresenceTest, TellsThatThePointerStayedAwayOnlyWhenNothingOfItFollowsTheLeave)
{
    QWindow window;
    NotchWindowPointerPresence presence(window);
    int stays = 0;
    QObject::connect(&presence, &NotchWindowPointerPresence::stayedAway, [&stays] { ++stays; });
    send(window, leave());
    send(window, std::make_unique<QEnterEvent>(inside, inside, inside));
    // Started after the leave's own timer, with twice its interval, so it runs after that would have.
    QEventLoop loop;
    QTimer::singleShot(2 * NotchWindowPointerPresence::settleMilliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(stays, 0) << "the pointer came back";
    send(window, leave());
    EXPECT_TRUE(QTest::qWaitFor([&stays] { return stays > 0; }, 10000));
    EXPECT_EQ(stays, 1);
}

TEST(NotchWindowPointerPresenceTest, OnlyThePointerComingBackOrActingOnTheWindowUndoesTheLeave)
{
    for (const AfterLeaving& entry : afterLeavingCases) {
        SCOPED_TRACE(entry.name);
        QWindow window;
        NotchWindowPointerPresence presence(window);
        send(window, leave());
        send(window, entry.event());
        EXPECT_EQ(presence.mayBeOverWindow(), entry.mayBeOver);
    }
}

TEST(NotchWindowPointerPresenceTest, OutlivesItsWindow)
{
    auto window = std::make_unique<QWindow>();
    NotchWindowPointerPresence presence(*window);
    send(*window, leave());
    window.reset();
    EXPECT_FALSE(presence.mayBeOverWindow());
}

} // namespace
} // namespace larkspire
