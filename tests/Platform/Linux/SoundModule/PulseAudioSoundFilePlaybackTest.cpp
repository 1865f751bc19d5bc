#include "Platform/Linux/SoundModule/PulseAudioSoundFilePlayback.h"

#include "Support/GStreamerWithoutPlugins.h"
#include "Support/PulseAudioServer.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace larkspire {
namespace {

QString themeSound(const QString& name)
{
    return QStandardPaths::locate(
        QStandardPaths::GenericDataLocation, QStringLiteral("sounds/freedesktop/stereo/") + name + u".oga");
}

// The program's streams on the server, as pactl lists them.
QString streamsOn(const testing::PulseAudioServer& server)
{
    return server.pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")});
}

bool isPlayingOn(const testing::PulseAudioServer& server)
{
    return streamsOn(server).contains(QStringLiteral("Corked: no"));
}

TEST(PulseAudioSoundFilePlaybackTest, AFileIsPlayedThroughTheSoundServerOnceAtATime)
{
    const testing::PulseAudioServer server;
    ASSERT_TRUE(server.isRunning());
    server.pointAtIt();
    // The test session installs the freedesktop sound theme.
    const QString file = themeSound(QStringLiteral("complete"));
    ASSERT_FALSE(file.isEmpty());
    PulseAudioSoundFilePlayback playback;
    ASSERT_TRUE(playback.canPlaySounds());
    playback.play(file);
    playback.play(file);
    playback.play(themeSound(QStringLiteral("dialog-warning")));
    EXPECT_EQ(playback.soundCount(), 2U);
    // The sound server hears the sounds as streams of the program's event sounds.
    EXPECT_TRUE(QTest::qWaitFor([&server] { return streamsOn(server).contains(u"media.role = \"event\""); }, 5000));
    EXPECT_LE(streamsOn(server).count(u"media.name = \"complete.oga\""), 1);
}

TEST(PulseAudioSoundFilePlaybackTest, ASoundPlaysOnceAndTellsItsEndOrRepeatsUntilStopped)
{
    const testing::PulseAudioServer server;
    ASSERT_TRUE(server.isRunning());
    server.pointAtIt();
    // The theme's bell lasts well under a second.
    const QString file = themeSound(QStringLiteral("bell"));
    ASSERT_FALSE(file.isEmpty());
    PulseAudioSoundFilePlayback playback;
    QStringList ended;
    playback.setPlaybackEndedHandler([&ended](const QString& finished) { ended.append(finished); });
    playback.play(file);
    EXPECT_TRUE(QTest::qWaitFor([&ended, &file] { return ended == QStringList {file}; }, 10000));

    ended.clear();
    playback.playRepeating(file);
    ASSERT_TRUE(QTest::qWaitFor([&server] { return isPlayingOn(server); }, 5000));
    // Several lengths of the sound pass, on purpose: it plays on.
    QTest::qWait(3000);
    EXPECT_TRUE(isPlayingOn(server));
    EXPECT_TRUE(ended.isEmpty());
    playback.stop();
    EXPECT_TRUE(QTest::qWaitFor([&server] { return !isPlayingOn(server); }, 5000));
    EXPECT_TRUE(ended.isEmpty()) << "a stopped sound did not come to its end";
}

// The sounds the program plays across a restart of the sound server: the
// timer's repeating alert, the one-shot notices (volume, lock, battery).
TEST(PulseAudioSoundFilePlaybackTest, SoundsGoOnAcrossARestartOfTheServer)
{
    testing::PulseAudioServer server;
    ASSERT_TRUE(server.isRunning());
    server.pointAtIt();
    const QString alert = themeSound(QStringLiteral("bell"));
    const QString notice = themeSound(QStringLiteral("complete"));
    ASSERT_FALSE(alert.isEmpty() || notice.isEmpty());
    PulseAudioSoundFilePlayback playback;
    QStringList ended;
    playback.setPlaybackEndedHandler([&ended](const QString& finished) { ended.append(finished); });
    playback.playRepeating(alert);
    ASSERT_TRUE(QTest::qWaitFor([&server] { return isPlayingOn(server); }, 5000));

    ASSERT_TRUE(server.restart());
    // The alert starts again on the server that came back, by itself.
    EXPECT_TRUE(QTest::qWaitFor([&server] { return isPlayingOn(server); }, 10000)) << "the alert stayed silent";
    EXPECT_TRUE(ended.isEmpty()) << "a repeating sound never ends by itself";
    // Stopped as soon as the server shows it, maybe before the program has heard it is made.
    playback.stop();
    EXPECT_TRUE(QTest::qWaitFor([&server] { return !isPlayingOn(server); }, 5000)) << "the alert played on";
    EXPECT_EQ(playback.soundCount(), 0U);
    playback.play(notice);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended.contains(notice); }, 10000)) << "a notice after the restart";

    // A server stopped where it is answers nothing: asking for sounds still
    // returns at once, and the main thread's loop goes on turning.
    server.freeze();
    QElapsedTimer asking;
    asking.start();
    for (int i = 0; i < 20; ++i) {
        playback.play(notice);
        playback.playRepeating(alert);
        playback.stop();
    }
    playback.play(notice);
    bool turned = false;
    QTimer::singleShot(0, [&turned] { turned = true; });
    EXPECT_TRUE(QTest::qWaitFor([&turned] { return turned; }, 1000));
    server.thaw();
    EXPECT_LT(asking.elapsed(), 2000);
}

// A one-shot notice asked for while no server runs is not played late when one comes.
TEST(PulseAudioSoundFilePlaybackTest, ANoticeWithoutAServerEndsUnplayedAndIsNotPlayedLate)
{
    testing::PulseAudioServer server;
    ASSERT_TRUE(server.isRunning());
    server.pointAtIt();
    const QString notice = themeSound(QStringLiteral("complete"));
    PulseAudioSoundFilePlayback playback;
    QStringList ended;
    playback.setPlaybackEndedHandler([&ended](const QString& finished) { ended.append(finished); });
    playback.play(notice);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.contains(notice); }, 10000));
    ended.clear();

    server.stop();
    playback.play(notice);
    QTest::qWait(PulseAudioSoundFilePlayback::startWithinMilliseconds);
    ASSERT_TRUE(server.start());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended.contains(notice); }, 10000)) << "the notice never counted as ended";
    EXPECT_FALSE(isPlayingOn(server));
    EXPECT_EQ(playback.soundCount(), 0U);
}

TEST(PulseAudioSoundFilePlaybackTest, WithoutGStreamersPluginsNothingPlaysAndNothingIsMade)
{
    // Qt Multimedia's decoder there would crash the program, where it decodes through GStreamer.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            qputenv("QT_MEDIA_BACKEND", "gstreamer");
            const testing::GStreamerWithoutPlugins gstreamer;
            PulseAudioSoundFilePlayback playback;
            playback.play(themeSound(QStringLiteral("complete")));
            std::exit(!playback.canPlaySounds() && playback.soundCount() == 0 && !playback.hasConnection() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace larkspire
