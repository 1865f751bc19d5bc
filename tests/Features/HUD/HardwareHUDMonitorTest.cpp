/*
 * Drives the hardware monitor with fake keys, sound and backlight and a clock the test moves by
 * hand, and checks the levels it writes, the events it publishes and how it tries again for keys
 * it was refused. A press or an outside change enters through the fakes, and what the monitor
 * publishes is collected in a vector the tests read. Both HUDs are switched on by the fixture, but
 * monitoring is started by each test, so a test can first set up a refusal. Time passes only
 * through advance(), which makes echo windows and retry delays exact.
 */
#include "Features/HUD/HardwareHUDMonitor.h"

#include "FakeFeedbackSound.h"
#include "HudTestPlatform.h"

#include "Foundation/ManualScheduler.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

class HardwareHUDMonitorTest : public ::testing::Test {
protected:
    // The monitor takes ownership of the sound, so the plain pointer for reading the play count is
    // taken before the move. It stays valid as long as the monitor lives.
    HardwareHUDMonitorTest()
    {
        auto sound = std::make_unique<testing::FakeFeedbackSound>();
        feedback = sound.get();
        monitor = std::make_unique<HardwareHUDMonitor>(platform.make(), std::move(sound), scheduler);
        events = monitor->events.subscribe(nullptr, [this](const HudEvent& event) { received.push_back(event); });
        monitor->configure(true, true);
    }

    ManualScheduler scheduler;
    testing::HudTestPlatform platform;
    testing::FakeFeedbackSound* feedback = nullptr;
    std::unique_ptr<HardwareHUDMonitor> monitor;
    std::vector<HudEvent> received;
    // Declared last, the subscription ends first, before the vector its callback writes to and the
    // monitor it listens to are destroyed.
    Subscription events;
};

TEST_F(HardwareHUDMonitorTest, VolumeKeysStepTheVolumeAndPublishTheLevel)
{
    monitor->startMonitoring();
    // A normal step adds 1/16: 0.40 becomes 0.4625, published as 46. Shift with alt makes the next
    // step a fine one of 1/64: 0.4625 becomes 0.446875, which rounds to 45.
    platform.audio->current.volume = 0.40;
    platform.keys->press(MediaKey::volumeUp);
    EXPECT_DOUBLE_EQ(platform.audio->current.volume, 0.4625);
    platform.keys->press(MediaKey::volumeDown, true, true);
    EXPECT_DOUBLE_EQ(platform.audio->current.volume, 0.4625 - 1.0 / 64);
    ASSERT_EQ(received.size(), 2U);
    EXPECT_EQ(received[0], HudEvent::volume(46, QStringLiteral("Speakers")));
    EXPECT_EQ(received[1], HudEvent::volume(45, QStringLiteral("Speakers")));
    // The fake plays for unshifted steps only.
    EXPECT_EQ(feedback->plays, 1);
}

TEST_F(HardwareHUDMonitorTest, UpOnAMutedOutputStartsFromSilenceAndDownToSilenceMutes)
{
    monitor->startMonitoring();
    platform.audio->current.volume = 0.8;
    platform.keys->press(MediaKey::mute);
    EXPECT_EQ(received.back(), HudEvent::volume(0, QStringLiteral("Speakers")));
    // The step counts from 0 and not from the 0.8 set before the mute: 1/16 is 0.0625, published
    // as 6. The step down then reaches 0 and mutes the output again.
    platform.keys->press(MediaKey::volumeUp);
    EXPECT_FALSE(platform.audio->current.isMuted);
    EXPECT_EQ(received.back().level, 6);
    platform.keys->press(MediaKey::volumeDown);
    EXPECT_TRUE(platform.audio->current.isMuted);
    EXPECT_EQ(received.back().level, 0);
    // The mute key plays nothing.
    EXPECT_EQ(feedback->plays, 2);
}

TEST_F(HardwareHUDMonitorTest, AVolumeAboveFullIsNotLoweredByAStepUp)
{
    monitor->startMonitoring();
    // An output can stand above full volume. The step up leaves 1.3 as it is and the published
    // level is capped at 100, while a step down counts from the real 1.3 and not from 1.0.
    platform.audio->current.volume = 1.3;
    platform.keys->press(MediaKey::volumeUp);
    EXPECT_DOUBLE_EQ(platform.audio->current.volume, 1.3);
    EXPECT_EQ(received.back().level, 100);
    platform.keys->press(MediaKey::volumeDown);
    EXPECT_DOUBLE_EQ(platform.audio->current.volume, 1.3 - 0.0625);
}

TEST_F(HardwareHUDMonitorTest, BrightnessKeysPublishTheTargetLevel)
{
    monitor->startMonitoring();
    // The fake backlight starts at 500 of 1000 units; one step of 1/16 makes 0.5625, published as
    // 56. The event is there without any time passing on the scheduler.
    platform.keys->press(MediaKey::brightnessUp);
    EXPECT_EQ(received.back(), HudEvent::display(56));
}

TEST_F(HardwareHUDMonitorTest, OutsideChangesArePublishedOnceAndOwnEchoesNot)
{
    monitor->startMonitoring();
    platform.keys->press(MediaKey::volumeUp);
    received.clear();
    // The server's echo of our own write, within the echo window.
    scheduler.advance(0.1);
    platform.audio->changeFromOutside(platform.audio->current.volume);
    EXPECT_TRUE(received.empty());
    // This brings the clock to 0.6 s after the press, past the echo window. The second, identical
    // report of 0.25 adds no event because the level is the one already published.
    scheduler.advance(0.5);
    platform.audio->changeFromOutside(0.25);
    platform.audio->changeFromOutside(0.25);
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0], HudEvent::volume(25, QStringLiteral("Speakers")));
}

TEST_F(HardwareHUDMonitorTest, AnOutputSwitchAbsorbsTheBurstThatFollowsIt)
{
    monitor->startMonitoring();
    platform.audio->switchOutput(QStringLiteral("Headphones"), 0.3);
    // Half a second after the switch a change is still swallowed; 1.1 s after it, the next one is
    // published with the new output's name.
    scheduler.advance(0.5);
    platform.audio->changeFromOutside(0.35);
    EXPECT_TRUE(received.empty());
    scheduler.advance(0.6);
    platform.audio->changeFromOutside(0.6);
    EXPECT_EQ(received.back(), HudEvent::volume(60, QStringLiteral("Headphones")));
}

TEST_F(HardwareHUDMonitorTest, TurningTheVolumeHUDOffStopsOutsideReportsAndReleasesTheVolumeKeys)
{
    monitor->startMonitoring();
    monitor->configure(false, true);
    // A second passes so that an echo window cannot be the reason for the silence.
    scheduler.advance(1);
    platform.audio->changeFromOutside(0.1);
    EXPECT_TRUE(received.empty());
    // The fake tap refills its held keys only in start(), so this list also shows that configure()
    // starts a running tap again.
    EXPECT_EQ(
        monitor->heldKeyNames(), (QStringList {QStringLiteral("brightnessUp"), QStringLiteral("brightnessDown")}));
    monitor->configure(true, true);
    platform.audio->changeFromOutside(0.2);
    EXPECT_EQ(received.back().level, 20);
}

TEST_F(HardwareHUDMonitorTest, RefusedKeysAreTriedAgainLessOftenWithOneTimer)
{
    platform.keys->refuses = true;
    monitor->startMonitoring();
    // A second start while a retry is pending neither asks the tap again nor adds a second timer.
    monitor->startMonitoring();
    EXPECT_EQ(platform.keys->starts, 1);
    EXPECT_TRUE(monitor->isRetrying());
    EXPECT_EQ(scheduler.pendingCount(), 1);
    // Tries after 1, 2 and 4 s.
    scheduler.advance(1);
    EXPECT_EQ(platform.keys->starts, 2);
    // The clock now stands at 2.5 s. The second retry is due 2 s after the first, at 3 s, and the
    // third 4 s after that, at 7 s.
    scheduler.advance(1.5);
    EXPECT_EQ(platform.keys->starts, 2);
    scheduler.advance(0.5);
    EXPECT_EQ(platform.keys->starts, 3);
    platform.keys->refuses = false;
    scheduler.advance(4);
    EXPECT_EQ(platform.keys->starts, 4);
    EXPECT_TRUE(monitor->isMonitoring());
    EXPECT_FALSE(monitor->isRetrying());
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(HardwareHUDMonitorTest, KeysTakenElsewhereAgainAreFirstRetriedAfterASecond)
{
    // Three refusals, at 0, 1 and 3 s, stretch the delay to 4 s before the try at 7 s succeeds.
    platform.keys->refuses = true;
    monitor->startMonitoring();
    scheduler.advance(1);
    scheduler.advance(2);
    EXPECT_EQ(platform.keys->starts, 3);
    platform.keys->refuses = false;
    scheduler.advance(4);
    ASSERT_TRUE(monitor->isMonitoring());
    // Another program takes a key; the next configuration change finds it held.
    platform.keys->refuses = true;
    monitor->configure(true, false);
    EXPECT_EQ(platform.keys->starts, 5);
    // One second is enough for the sixth start: the success set the delay back to its beginning
    // instead of letting it grow on to 8 s.
    scheduler.advance(1);
    EXPECT_EQ(platform.keys->starts, 6);
}

TEST_F(HardwareHUDMonitorTest, StoppingEndsTheRetriesAndReleasesTheKeys)
{
    platform.keys->refuses = true;
    monitor->startMonitoring();
    monitor->stopMonitoring();
    EXPECT_FALSE(monitor->isRetrying());
    // The fake marks itself started even when it refuses, so false here means that stop() was
    // called on it.
    EXPECT_FALSE(platform.keys->isStarted);
    // Without the stop, retries would have come at 1 s and 3 s and raised the count to 3.
    scheduler.advance(3);
    EXPECT_EQ(platform.keys->starts, 1);
}

// Stands outside the fixture, which builds its platform with a backlight; the 0 passed to make()
// leaves this one without.
TEST(HardwareHUDMonitorBacklightTest, WithoutABacklightTheBrightnessKeysStayWithTheDesktop)
{
    ManualScheduler scheduler;
    testing::HudTestPlatform platform;
    HardwareHUDMonitor monitor(platform.make(0), std::make_unique<testing::FakeFeedbackSound>(), scheduler);
    monitor.configure(true, true);
    monitor.startMonitoring();
    EXPECT_FALSE(monitor.isBrightnessAvailable());
    EXPECT_FALSE(platform.keys->configuration().interceptBrightness);
    // Both HUDs are configured on, yet only volume up, volume down and mute are held.
    EXPECT_EQ(monitor.heldKeyNames().size(), 3);
}

} // namespace
} // namespace larkspire
