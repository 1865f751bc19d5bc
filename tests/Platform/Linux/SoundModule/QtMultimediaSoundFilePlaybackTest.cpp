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
