#include "Platform/Linux/OnDemandSoundFilePlayback.h"

#include "Support/LogRecorder.h"
#include "Support/ProcessMappings.h"
#include "Support/PulseAudioServer.h"

#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

TEST(OnDemandSoundFilePlaybackTest, TheModuleIsLoadedOnTheFirstQuestionAndPlays)
{
    const QString module = QStringLiteral(LARKSPIRE_SOUND_MODULE);
    OnDemandSoundFilePlayback playback(module);
    EXPECT_FALSE(testing::isMappedInThisProcess(module));
    // The test session installs GStreamer's base, good and PulseAudio plugins.
    EXPECT_TRUE(playback.canPlaySounds());
    EXPECT_TRUE(testing::isMappedInThisProcess(module));
    playback.play(QStandardPaths::locate(
        QStandardPaths::GenericDataLocation, QStringLiteral("sounds/freedesktop/stereo/complete.oga")));
}

// The first sound loads the module on a thread of its own, where the
// module's playback is made: the sound still reports its end on the main
// thread, and leaves the sound server once it has played.
TEST(OnDemandSoundFilePlaybackTest, AFirstSoundPlaysToItsEndAndLeavesTheServer)
{
    const testing::PulseAudioServer server;
    ASSERT_TRUE(server.isRunning());
    server.pointAtIt();
    const QString file = QStandardPaths::locate(
        QStandardPaths::GenericDataLocation, QStringLiteral("sounds/freedesktop/stereo/bell.oga"));
    ASSERT_FALSE(file.isEmpty());
    OnDemandSoundFilePlayback playback(QStringLiteral(LARKSPIRE_SOUND_MODULE));
    QStringList ended;
    playback.setPlaybackEndedHandler([&ended](const QString& finished) { ended.append(finished); });
    playback.play(file);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended == QStringList {file}; }, 10000));
    const auto streams = [&server] {
        return server.pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return streams().isEmpty(); }, 5000)) << streams().toStdString();
}

TEST(OnDemandSoundFilePlaybackTest, AMissingModuleIsReportedOnceAndNothingPlays)
{
    const testing::LogRecorder log("larkspire.platform.modules");
    OnDemandSoundFilePlayback playback(QStringLiteral("/nonexistent/larkspire-sound.so"));
    EXPECT_FALSE(playback.canPlaySounds());
    playback.play(QStringLiteral("/nonexistent/sound.oga"));
    EXPECT_FALSE(playback.canPlaySounds());
    EXPECT_TRUE(log.contains(QStringLiteral("cannot be loaded")));
}

} // namespace
} // namespace larkspire
