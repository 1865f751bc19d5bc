#include "RunningProgram.h"

#include "Support/MprisTestPlayer.h"
#include "Support/TestDisplay.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;
using testing::RunningProgram;

bool movePointer(QPoint point)
{
    return TestDisplay::run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
}

// The notch draws the playing track through the software renderer's layer
// while its views come and go: hovering opens and closes the expanded player,
// a pause and a new track change the compact one.
TEST(MusicPlaybackDisplayTest, TheProgramOutlivesAMinuteOfHoveringPausingAndSwitchingTracks)
{
    ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
    testing::MprisTestPlayer player(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"),
        {{QStringLiteral("First Song"), QStringLiteral("Some Artist"), QStringLiteral("An Album")},
            {QStringLiteral("Second Song"), QStringLiteral("Other Artist"), QStringLiteral("Another Album")}});
    ASSERT_TRUE(player.waitUntilOnBus());
    RunningProgram program;
    ASSERT_TRUE(program.waitUntilShown()) << program.ending().toStdString();

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint onTheNotch(screen.center().x(), screen.top() + 5);
    const QPoint away = screen.center();
    const QDeadlineTimer minute(60000);
    for (int step = 0; !minute.hasExpired() && program.isRunning(); ++step) {
        ASSERT_TRUE(movePointer(step % 2 == 0 ? onTheNotch : away));
        if (step % 5 == 1) {
            player.playerctl({QStringLiteral("play-pause")});
        } else if (step % 5 == 3) {
            player.playerctl({QStringLiteral("next")});
        }
        // Paced as a user goes: each step's views come and go before the next, for the minute the test lasts.
        QThread::msleep(2000);
    }
    EXPECT_TRUE(program.isRunning()) << program.ending().toStdString();
    const QStringList warnings = program.qmlWarnings();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

} // namespace
} // namespace larkspire
