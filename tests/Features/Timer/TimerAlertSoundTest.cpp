/*
 * Plays the timer's alert through a real sound server and judges it by the server's own list of
 * streams: it must sound, loop, survive a restart and stop when the finished item is closed. The
 * fixture starts the server first, points the process at it and then builds the container, so the
 * playback meets this server. The tests start short countdowns and keep the event loop turning
 * until the item or the stream appears. The last test needs no server: it looks up sound files in
 * a temporary folder and drives a player over a recording playback.
 */
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Features/Timer/LocalTimerViewModel.h"
#include "Features/Timer/TimerFinishedNotchContent.h"
#include "Features/Timer/TimerSoundPlayer.h"
#include "Features/Timer/TimerSounds.h"
#include "Platform/Linux/OnDemandSoundFilePlayback.h"

#include "TimerTestContainer.h"

#include "Support/PulseAudioServer.h"
#include "Support/RecordingSoundFilePlayback.h"
#include "Support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// Sound is the one real service here; the others stay inactive.
TimerPlatformServices timerPlatformWithSoundModule()
{
    TimerPlatformServices services = TimerPlatformServices::inactive();
    services.soundPlayback = std::make_unique<OnDemandSoundFilePlayback>(QStringLiteral(LARKSPIRE_SOUND_MODULE));
    return services;
}

class TimerAlertSoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null setup.
        ASSERT_TRUE(server.isRunning());
        server.pointAtIt();
        // Held by pointer because it must be built after the server is pointed at; a plain member
        // would be built before SetUp runs.
        setup = std::make_unique<testing::TimerTestContainer>(&timerPlatformWithSoundModule);
        setup->container.notchEventCoordinator();
    }

    // A stream of the program that the sound server plays (a stopped player keeps its stream, corked).
    bool hasStream() const
    {
        // The whole listing is searched, so one uncorked stream of any client of this server is
        // enough.
        return server.pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")})
            .contains(QStringLiteral("Corked: no"));
    }
    // Finds the item by its type and lends it out. The tests ask again each time, since closing
    // the item takes it off the list.
    const TimerFinishedNotchContent* finished() const
    {
        for (const NotchContentPointer& item : setup->engine().activeLiveActivities()) {
            if (const auto* content = dynamic_cast<const TimerFinishedNotchContent*>(item.get())) {
                return content;
            }
        }
        return nullptr;
    }

    // Declared before the container and so destroyed after it: the playback goes away while its
    // server still exists.
    testing::PulseAudioServer server;
    std::unique_ptr<testing::TimerTestContainer> setup;
};

TEST_F(TimerAlertSoundTest, ARealCountdownEndsInAnAlertThatLoopsUntilTheItemIsClosed)
{
    // The arguments are hours, minutes and seconds: this countdown lasts two seconds.
    setup->timer().localTimerViewModel()->start(0, 0, 2);
    // Fatal on failure, because the item is dereferenced below. Waiting this way also runs the
    // event loop that the countdown needs.
    ASSERT_TRUE(QTest::qWaitFor([this] { return finished() != nullptr; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([this] { return hasStream(); }, 5000));
    // The theme's alarm lasts under two seconds: a stream still there after four is the loop.
    QTest::qWait(4000);
    // Polled rather than looked at once, so a short gap between two rounds of the loop does not
    // fail the test.
    EXPECT_TRUE(QTest::qWaitFor([this] { return hasStream(); }, 2000));
    EXPECT_TRUE(setup->timer().soundPlayer()->isPlaying());
    finished()->actions().dismiss();
    // The item is gone as soon as dismiss returns, while the server, a process of its own, gets
    // time to drop the stream.
    EXPECT_EQ(finished(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !hasStream(); }, 5000));
}

// The sound server restarts while the alert loops: the alert plays on, on
// the server that came back, and closing the item still silences it.
TEST_F(TimerAlertSoundTest, TheAlertLoopsOnAcrossARestartOfTheSoundServer)
{
    setup->timer().localTimerViewModel()->start(0, 0, 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return finished() != nullptr; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return hasStream(); }, 5000));
    ASSERT_TRUE(server.restart());
    // Twice the usual wait, as the playback has to find the new server before it can sound.
    EXPECT_TRUE(QTest::qWaitFor([this] { return hasStream(); }, 10000)) << "the alert stayed silent";
    EXPECT_TRUE(setup->timer().soundPlayer()->isPlaying());
    finished()->actions().dismiss();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !hasStream(); }, 5000));
}

TEST_F(TimerAlertSoundTest, WithTheSoundOffOnlyTheItemShows)
{
    // Set before the countdown starts, so the choice already stands when the timer ends.
    setup->container.settingsViewModel().mediaAndFiles().isTimerSoundEnabled.set(false);
    setup->timer().localTimerViewModel()->start(0, 0, 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return finished() != nullptr; }, 5000));
    EXPECT_FALSE(setup->timer().soundPlayer()->isPlaying());
    // A sound asked for shows as the sound server's stream a while later, and nothing marks a sound
    // never asked for: a short look, which a loaded machine can only make pass, never fail.
    QTest::qWait(1500);
    EXPECT_FALSE(hasStream());
    EXPECT_FALSE(setup->timer().soundPlayer()->isPlaying());
}

// The files are added one by one and none is removed, so each lookup of ping shows a place that
// ranks above the one before: nothing, the ringtones folder, Glass in the Sounds folder, then Ping
// itself there.
TEST(TimerSoundsTest, SoundsAreFoundInTheirPlacesAndFallBackToTheSoundTheme)
{
    const testing::TemporaryFolder root;
    // Makes an empty file along with its folders. Emptiness does no harm, as the lookup goes by
    // the path alone.
    const auto make = [&root](const QString& path) {
        QDir().mkpath(QFileInfo(root.path() + u'/' + path).path());
        QFile file(root.path() + u'/' + path);
        return file.open(QIODevice::WriteOnly);
    };
    const QString ringtones
        = QStringLiteral("System/Library/PrivateFrameworks/ToneLibrary.framework/Versions/A/Resources/Ringtones/");
    EXPECT_EQ(TimerSounds::allCases().size(), 31);
    EXPECT_EQ(TimerSounds::displayName(TimerSound::byTheSeaside), QStringLiteral("By The Seaside"));
    EXPECT_EQ(TimerSounds::fileName(TimerSound::nightOwl), QStringLiteral("Night Owl.m4r"));
    EXPECT_EQ(TimerSounds::fileName(TimerSound::ping), QStringLiteral("Ping.aiff"));
    EXPECT_EQ(TimerSounds::fileURL(TimerSound::ping, root.path()), std::nullopt);
    ASSERT_TRUE(make(ringtones + u"Ping.aiff"));
    EXPECT_EQ(TimerSounds::fileURL(TimerSound::ping, root.path()), root.path() + u'/' + ringtones + u"Ping.aiff");
    ASSERT_TRUE(make(QStringLiteral("System/Library/Sounds/Glass.aiff")));
    // Glass wins although the ringtones folder still holds a Ping: the Sounds folder is tried
    // first, its substitute included.
    EXPECT_EQ(TimerSounds::fileURL(TimerSound::ping, root.path()), root.path() + u"/System/Library/Sounds/Glass.aiff");
    ASSERT_TRUE(make(QStringLiteral("System/Library/Sounds/Ping.aiff")));
    EXPECT_EQ(TimerSounds::fileURL(TimerSound::ping, root.path()), root.path() + u"/System/Library/Sounds/Ping.aiff");
    ASSERT_TRUE(make(ringtones + u"Radar.m4r"));
    EXPECT_EQ(TimerSounds::fileURL(TimerSound::radar, root.path()), root.path() + u'/' + ringtones + u"Radar.m4r");

    // Nothing of the other system here: every sound plays the theme's.
    testing::RecordingSoundFilePlayback playback;
    TimerSoundPlayer player(playback, QStringLiteral("/nonexistent"));
    // With no file found, silk falls back to the theme's alarm and ping to its bell.
    player.play(TimerSound::silk, true, false);
    player.play(TimerSound::ping, true, true);
    ASSERT_EQ(playback.played.size(), 2);
    EXPECT_TRUE(playback.played.at(0).endsWith(QStringLiteral("/alarm-clock-elapsed.oga")));
    EXPECT_TRUE(playback.played.at(1).endsWith(QStringLiteral("/bell.oga")));
    EXPECT_TRUE(player.isPlaying());
    // False as the second argument ends the ping that was playing and asks the playback for
    // nothing new.
    player.play(TimerSound::radar, false, true);
    EXPECT_FALSE(player.isPlaying());
    // A playback that refuses must not leave the player claiming to play. The count of two below
    // covers this call and the one before.
    playback.canPlay = false;
    player.play(TimerSound::radar, true, true);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(playback.played.size(), 2);
}

} // namespace
} // namespace larkspire
