#include "Platform/Linux/SoundModule/QtMultimediaSoundFilePlayback.h"

#include "Support/GStreamerWithoutPlugins.h"
#include "Support/PulseAudioServer.h"

#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace larkspire {
namespace {

QString themeSound(const QString& name)
{
    return QStandardPaths::locate(
        QStandardPaths::GenericDataLocation, QStringLiteral("sounds/freedesktop/stereo/") + name + u".oga");
}

TEST(QtMultimediaSoundFilePlaybackTest, AFileIsPlayedThroughTheSoundServerByOnePlayerEachTime)
{
    const testing::PulseAudioServer server;
    ASSERT_TRUE(server.isRunning());
    server.pointAtIt();
    // The test session installs the freedesktop sound theme.
    const QString file = themeSound(QStringLiteral("complete"));
    ASSERT_FALSE(file.isEmpty());
    QtMultimediaSoundFilePlayback playback;
    ASSERT_TRUE(playback.canPlaySounds());
    playback.play(file);
    playback.play(file);
    playback.play(themeSound(QStringLiteral("dialog-warning")));
    EXPECT_EQ(playback.playerCount(), 2U);
    // The sound server hears the sounds as streams of the program.
    EXPECT_TRUE(QTest::qWaitFor(
        [&server] {
            return !server.pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")})
                        .isEmpty();
        },
        5000));
}

TEST(QtMultimediaSoundFilePlaybackTest, ASoundPlaysOnceAndTellsItsEndOrRepeatsUntilStopped)
{
    const testing::PulseAudioServer server;
    ASSERT_TRUE(server.isRunning());
    server.pointAtIt();
    // The theme's bell lasts well under a second.
    const QString file = themeSound(QStringLiteral("bell"));
    ASSERT_FALSE(file.isEmpty());
    QtMultimediaSoundFilePlayback playback;
    QStringList ended;
    playback.setPlaybackEndedHandler([&ended](const QString& finished) { ended.append(finished); });
    playback.play(file);
    EXPECT_TRUE(QTest::qWaitFor([&ended, &file] { return ended == QStringList {file}; }, 10000));

    ended.clear();
    const auto playing = [&server] {
        return server.pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")})
            .contains(QStringLiteral("Corked: no"));
    };
    playback.playRepeating(file);
    ASSERT_TRUE(QTest::qWaitFor(playing, 5000));
    // Several lengths of the sound pass, on purpose: it plays on. Between two plays the stream may
    // rest for a moment.
    QTest::qWait(3000);
    EXPECT_TRUE(QTest::qWaitFor(playing, 2000));
    EXPECT_TRUE(ended.isEmpty());
    playback.stop();
    EXPECT_TRUE(QTest::qWaitFor([&playing] { return !playing(); }, 5000));
    EXPECT_TRUE(ended.isEmpty()) << "a stopped sound did not come to its end";
}

TEST(QtMultimediaSoundFilePlaybackTest, WithoutGStreamersPluginsNothingPlaysAndNoPlayerIsMade)
{
    // Making a Qt Multimedia player there would crash the program.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const testing::GStreamerWithoutPlugins gstreamer;
            QtMultimediaSoundFilePlayback playback;
            playback.play(themeSound(QStringLiteral("complete")));
            std::exit(!playback.canPlaySounds() && playback.playerCount() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace larkspire
