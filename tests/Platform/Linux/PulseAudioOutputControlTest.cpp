#include "Platform/Linux/OnDemandAudioOutputControl.h"

#include "Support/PulseAudioServer.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

const QString soundServerModule = QStringLiteral(LARKSPIRE_SOUND_SERVER_MODULE);

// A real PulseAudio daemon with a null sink, started by the test, and the
// sound-server module as the program loads it.
class PulseAudioOutputControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isRunning()) << "pulseaudio did not start";
        server.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("hudtest"), QStringLiteral("40%")});
        ASSERT_EQ(server.sinkVolumes(), QStringList({"40%", "40%"}));
        server.pointAtIt();
        control = std::make_unique<OnDemandAudioOutputControl>(soundServerModule);
        ASSERT_TRUE(QTest::qWaitFor([this] { return control->state().hasOutput; }, 10000));
    }

    testing::PulseAudioServer server;
    std::unique_ptr<OnDemandAudioOutputControl> control;
};

TEST_F(PulseAudioOutputControlTest, MirrorsTheDefaultSink)
{
    EXPECT_NEAR(control->state().volume, 0.40, 0.001);
    EXPECT_FALSE(control->state().isMuted);
    EXPECT_EQ(control->state().name, QStringLiteral("HUD-Test-Sink"));
}

TEST_F(PulseAudioOutputControlTest, WritesReachTheServerAndShowAtOnce)
{
    control->setVolume(0.4625);
    EXPECT_NEAR(control->state().volume, 0.4625, 0.001);
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.sinkVolumes() == QStringList({"46%", "46%"}); }, 10000));
    control->setMuted(true);
    EXPECT_TRUE(control->state().isMuted);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return server.pactl({QStringLiteral("get-sink-mute"), QStringLiteral("hudtest")}).contains(u"yes"); },
        10000));
}

TEST_F(PulseAudioOutputControlTest, UnequalChannelsKeepTheirProportion)
{
    server.pactl(
        {QStringLiteral("set-sink-volume"), QStringLiteral("hudtest"), QStringLiteral("30%"), QStringLiteral("60%")});
    ASSERT_TRUE(QTest::qWaitFor([this] { return std::abs(control->state().volume - 0.6) < 0.001; }, 10000));
    control->setVolume(0.8);
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.sinkVolumes() == QStringList({"40%", "80%"}); }))
        << server.sinkVolumes().join(u' ').toStdString();
}

TEST_F(PulseAudioOutputControlTest, OutsideChangesAreAnnounced)
{
    QSignalSpy changes(control.get(), &AudioOutputControl::levelChanged);
    server.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("hudtest"), QStringLiteral("25%")});
    ASSERT_TRUE(QTest::qWaitFor([this] { return std::abs(control->state().volume - 0.25) < 0.001; }, 10000));
    EXPECT_GE(changes.count(), 1);
}

TEST_F(PulseAudioOutputControlTest, AServerRestartIsFollowed)
{
    QSignalSpy outputs(control.get(), &AudioOutputControl::defaultOutputChanged);
    server.stop();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !control->state().hasOutput; }, 10000));
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(QTest::qWaitFor([this] { return control->state().hasOutput; }, 10000));
    EXPECT_GE(outputs.count(), 2);
    control->setVolume(0.5);
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.sinkVolumes() == QStringList({"50%", "50%"}); }, 10000));
}

TEST(PulseAudioOutputControlLateServerTest, AServerStartedLaterIsConnectedWithinTheCurrentWait)
{
    testing::PulseAudioServer server;
    ASSERT_TRUE(server.isRunning()) << "pulseaudio did not start";
    server.pointAtIt();
    server.stop();
    // Tries after 0.05, 0.1, 0.2, 0.2 ... s: several have failed before the server is back (a pause
    // on purpose, for the back-off to reach its longest; nothing is waited for).
    OnDemandAudioOutputControl control(soundServerModule, RetryBackoff(0.05, 0.2));
    // The first reading connects.
    EXPECT_FALSE(control.state().hasOutput);
    QTest::qWait(500);
    EXPECT_FALSE(control.isConnected());
    EXPECT_FALSE(control.state().hasOutput);
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(QTest::qWaitFor([&control] { return control.state().hasOutput; }, 10000));
    EXPECT_EQ(control.state().name, QStringLiteral("HUD-Test-Sink"));
}

// A server restarted while the connection waits a long while before its next
// try: the server's new socket brings the connection back, and the first key
// after the server's return changes the volume.
TEST(PulseAudioOutputControlLateServerTest, TheFirstKeyAfterARestartChangesTheVolume)
{
    testing::PulseAudioServer server;
    ASSERT_TRUE(server.isRunning()) << "pulseaudio did not start";
    server.pointAtIt();
    OnDemandAudioOutputControl control(soundServerModule, RetryBackoff(120, 120));
    ASSERT_TRUE(QTest::qWaitFor([&control] { return control.state().hasOutput; }, 10000));
    server.stop();
    ASSERT_TRUE(QTest::qWaitFor([&control] { return !control.state().hasOutput; }, 10000));
    // A key while no server runs changes nothing and holds nothing up.
    control.setVolume(0.7);
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(QTest::qWaitFor([&control] { return control.state().hasOutput; }, 5000))
        << "the connection waited for its next try";
    control.setVolume(0.3);
    EXPECT_TRUE(QTest::qWaitFor([&server] { return server.sinkVolumes() == QStringList({"30%", "30%"}); }, 5000))
        << server.sinkVolumes().join(u' ').toStdString();
}

} // namespace
} // namespace larkspire
