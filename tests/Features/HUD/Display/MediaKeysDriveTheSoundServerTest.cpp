/*
 * Sends media keys and outside volume changes to a running sound server, and checks both the
 * events the monitor publishes and the state of the sink. A key travels from the X display through
 * the grabs to the monitor, which changes the sink through the output control; a change made with
 * pactl comes back the other way. All of this arrives through the event loop, so the tests poll
 * for results. Setup ends only when the output is known, because the tests need a sink to act on.
 */
#include "Features/HUD/HardwareHUDMonitor.h"

#include "../FakeFeedbackSound.h"

#include "Foundation/EventLoopScheduler.h"
#include "Platform/InactiveDisplayBrightnessControl.h"
#include "Platform/InactiveFeedbackSoundPreference.h"
#include "Platform/InactiveSoundFilePlayback.h"
#include "Platform/Linux/OnDemandAudioOutputControl.h"
#include "Platform/Linux/X11MediaKeyTap.h"

#include "Support/PulseAudioServer.h"
#include "Support/TestDisplay.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// The real road of a key press: xdotool on the test display, the X11 grabs,
// the monitor, the sound-server module and a PulseAudio daemon's null sink.
class MediaKeysDriveTheSoundServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testing::TestDisplay::isAvailable()) << "the test session provides an X display";
        ASSERT_TRUE(server.isRunning()) << "pulseaudio did not start";
        // The level is fixed before the monitor exists, so the tests start from a known 40% and
        // this change is not among their events.
        server.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("hudtest"), QStringLiteral("40%")});
        // This precedes the making of the output control, so that it connects to the test's
        // daemon.
        server.pointAtIt();
        auto output = std::make_unique<OnDemandAudioOutputControl>(QStringLiteral(LARKSPIRE_SOUND_SERVER_MODULE));
        // Ownership moves into the monitor below; this pointer stays valid as long as the monitor
        // does.
        audio = output.get();
        monitor = std::make_unique<HardwareHUDMonitor>(
            HudPlatformServices {std::make_unique<X11MediaKeyTap>(), std::move(output),
                std::make_unique<InactiveDisplayBrightnessControl>(),
                std::make_unique<InactiveFeedbackSoundPreference>(), std::make_unique<InactiveSoundFilePlayback>()},
            std::make_unique<testing::FakeFeedbackSound>(), scheduler);
        // Subscribed before monitoring starts, so that no event is missed.
        events = monitor->events.subscribe(nullptr, [this](const HudEvent& event) { received.push_back(event); });
        monitor->configure(true, true);
        monitor->startMonitoring();
        ASSERT_TRUE(QTest::qWaitFor([this] { return audio->state().hasOutput; }, 10000));
    }

    static void press(const QString& keys)
    {
        // This blocks until xdotool has exited, but the program takes the key on a later turn of
        // its event loop, so callers still wait for the effect.
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}), 0);
    }

    testing::PulseAudioServer server;
    EventLoopScheduler scheduler;
    OnDemandAudioOutputControl* audio = nullptr;
    std::unique_ptr<HardwareHUDMonitor> monitor;
    std::vector<HudEvent> received;
    // Declared last and so destroyed first: the subscription ends before the vector it fills and
    // the monitor it listens to.
    Subscription events;
};

TEST_F(MediaKeysDriveTheSoundServerTest, AVolumeKeyRaisesTheSinkByOneStepAndPublishesTheLevel)
{
    // Without a backlight only the three volume keys are taken.
    EXPECT_EQ(monitor->heldKeyNames(), (QStringList {"volumeUp", "volumeDown", "mute"}));
    press(QStringLiteral("XF86AudioRaiseVolume"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !received.empty(); }));
    // One step up from the 40% set at the start gives 46.
    EXPECT_EQ(received.front(), HudEvent::volume(46, QStringLiteral("HUD-Test-Sink")));
    // The sink is polled separately, since the event can come before the server reports the new
    // level. Both of its values must have moved.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.sinkVolumes() == QStringList({"46%", "46%"}); }))
        << server.sinkVolumes().join(u' ').toStdString();
}

TEST_F(MediaKeysDriveTheSoundServerTest, AChangeFromOutsideIsPublishedOnce)
{
    server.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("hudtest"), QStringLiteral("20%")});
    ASSERT_TRUE(QTest::qWaitFor([this] { return !received.empty(); }));
    // The server reports its changes in order: a second one comes after whatever the first still gives.
    server.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("hudtest"), QStringLiteral("30%")});
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return received.back() == HudEvent::volume(30, QStringLiteral("HUD-Test-Sink")); }));
    // The last event is already the 30, so exactly two means that the change to 20 was published
    // once, with no repeat in between.
    ASSERT_EQ(received.size(), 2U);
    EXPECT_EQ(received.front(), HudEvent::volume(20, QStringLiteral("HUD-Test-Sink")));
}

TEST_F(MediaKeysDriveTheSoundServerTest, TheMuteKeyMutesTheSink)
{
    press(QStringLiteral("XF86AudioMute"));
    // Each poll asks the server itself, so this checks the sink and not the monitor's view of it.
    ASSERT_TRUE(QTest::qWaitFor([this] {
        return server.pactl({QStringLiteral("get-sink-mute"), QStringLiteral("hudtest")}).contains(u"yes");
    }));
    // Mute is published as level 0, although the sink's volume was set to 40%.
    EXPECT_EQ(received.front().level, 0);
}

} // namespace
} // namespace larkspire
