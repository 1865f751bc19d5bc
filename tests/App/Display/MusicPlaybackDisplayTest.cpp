#include "Support/MprisTestPlayer.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestDisplay.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

// The real program on the test display (its own platform and renderer, as a
// user starts it) with the settings of a returning user, whose notch shows
// what plays instead of the walk-through.
class RunningProgram {
public:
    RunningProgram()
    {
        QDir().mkpath(folder_.file(QStringLiteral("config/Larkspire")));
        QFile defaults(folder_.file(QStringLiteral("config/Larkspire/defaults.json")));
        if (defaults.open(QIODevice::WriteOnly)) {
            defaults.write(
                R"({"version":1,"values":{"settings.general.hasSeenOnboarding":{"type":"bool","value":true}}})");
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("LARKSPIRE_TEST_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("LARKSPIRE_UNIT_TESTS"));
        for (const auto& [variable, name] :
            {std::pair {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"}, {"XDG_CACHE_HOME", "cache"}}) {
            environment.insert(QString::fromLatin1(variable), folder_.file(QString::fromLatin1(name)));
        }
        process_.setProcessEnvironment(environment);
        // To a file: nothing here reads a pipe while the test waits.
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.setStandardOutputFile(folder_.file(QStringLiteral("output.txt")));
        process_.start(QStringLiteral(LARKSPIRE_EXECUTABLE), {});
        process_.waitForStarted(10000);
    }

    ~RunningProgram()
    {
        process_.terminate();
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    // Without an event loop only a wait notices that the program has ended.
    bool isRunning() { return !process_.waitForFinished(0) && process_.state() != QProcess::NotRunning; }

    bool waitUntilShown()
    {
        return TestDisplay::waitUntil([this] {
            return !isRunning()
                || TestDisplay::run(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                        QString::number(process_.processId())});
        }) && isRunning();
    }

    // How it ended, with what it wrote.
    QString ending()
    {
        const QString how = isRunning() ? QStringLiteral("still running")
            : process_.exitStatus() == QProcess::CrashExit
            ? QStringLiteral("crashed (signal %1)").arg(process_.exitCode())
            : process_.error() == QProcess::FailedToStart ? process_.errorString()
                                                          : QStringLiteral("exited with %1").arg(process_.exitCode());
        QFile output(folder_.file(QStringLiteral("output.txt")));
        return how + u'\n'
            + QString::fromLocal8Bit(output.open(QIODevice::ReadOnly) ? output.readAll().right(4000) : "");
    }

private:
    testing::TemporaryFolder folder_;
    QProcess process_;
};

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
    ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::skipReason();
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
        QThread::msleep(2000);
    }
    EXPECT_TRUE(program.isRunning()) << program.ending().toStdString();
}

} // namespace
} // namespace larkspire
