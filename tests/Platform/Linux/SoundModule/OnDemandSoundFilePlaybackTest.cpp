#include "Platform/Linux/OnDemandSoundFilePlayback.h"

#include "Support/LogRecorder.h"
#include "Support/ProcessMappings.h"

#include <QStandardPaths>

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
