// The sound server stops and starts again under the real program: its volume
// keys go on changing the volume, each with its feedback sound, and the
// program still ends when asked.

#include "RunningProgram.h"

#include "Support/EndsWithTheTest.h"
#include "Support/PulseAudioServer.h"
#include "Support/TestDisplay.h"

#include <QProcess>

#include <csignal>

#include <gtest/gtest.h>

#include <memory>

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

// The sound server's news as pactl tells it, from its start on: each new
// stream, a sound the program plays among them.
class SoundServerEvents {
public:
    SoundServerEvents()
    {
        testing::endWithTheTest(subscriber_);
        subscriber_.start(QStringLiteral("pactl"), {QStringLiteral("subscribe")});
        subscriber_.waitForStarted(5000);
    }
    ~SoundServerEvents()
    {
        subscriber_.kill();
        subscriber_.waitForFinished(5000);
    }

    int newStreams()
    {
        seen_ += subscriber_.readAllStandardOutput();
        return int(seen_.count("Event 'new' on sink-input"));
    }

private:
    QProcess subscriber_;
    QByteArray seen_;
};

void setVolume(const testing::PulseAudioServer& server, const QString& volume)
{
    server.pactl({QStringLiteral("set-sink-volume"), QString::fromLatin1(testing::PulseAudioServer::sinkName), volume});
}

// Presses the volume key until the sink's volume is another than before: the
// program may still be joining the server again.
bool raiseVolume(const testing::PulseAudioServer& server, testing::RunningProgram& program)
{
    const QStringList before = server.sinkVolumes();
    return TestDisplay::waitUntil([&] {
        if (!program.isRunning()) {
            return true;
        }
        TestDisplay::run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("XF86AudioRaiseVolume")});
        return TestDisplay::waitUntil([&] { return server.sinkVolumes() != before; }, 2000);
    }) && program.isRunning();
}

TEST(SoundServerRestartDisplayTest, VolumeKeysAndTheirSoundGoOnAfterTheServerRestarts)
{
    ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
    testing::PulseAudioServer server;
    ASSERT_TRUE(server.isRunning()) << "pulseaudio did not start";
    setVolume(server, QStringLiteral("10%"));
    server.pointAtIt();
    testing::RunningProgram program;
    ASSERT_TRUE(program.waitUntilShown()) << program.ending().toStdString();

    {
        SoundServerEvents events;
        ASSERT_TRUE(raiseVolume(server, program)) << program.ending().toStdString();
        EXPECT_TRUE(TestDisplay::waitUntil([&] { return events.newStreams() >= 1; }, 10000))
            << "no feedback sound before the restart";
    }

    ASSERT_TRUE(server.restart()) << "pulseaudio did not start again";
    // A new server's sink starts at its full volume, which no key raises.
    setVolume(server, QStringLiteral("10%"));
    auto events = std::make_unique<SoundServerEvents>();
    // The first key afterwards used to work, and the program froze soon after it.
    constexpr int presses = 5;
    for (int press = 1; press <= presses; ++press) {
        SCOPED_TRACE(press);
        ASSERT_TRUE(raiseVolume(server, program)) << program.ending().toStdString();
        EXPECT_TRUE(TestDisplay::waitUntil([&] { return events->newStreams() >= press; }, 10000))
            << "the feedback sound did not reach the server again";
    }

    ASSERT_EQ(::kill(pid_t(program.processId()), SIGTERM), 0);
    EXPECT_TRUE(program.waitUntilEndedWell(20000)) << program.ending().toStdString();
}

} // namespace
} // namespace larkspire
