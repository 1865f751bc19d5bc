#include "Platform/Linux/OnDemandSoundFilePlayback.h"

#include "Support/LogRecorder.h"

#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

bool isModuleMapped(const QString& path)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(path.toLocal8Bit());
}

TEST(OnDemandSoundFilePlaybackTest, TheModuleIsLoadedOnTheFirstQuestionAndPlays)
{
    const QString module = QStringLiteral(LARKSPIRE_SOUND_MODULE);
    OnDemandSoundFilePlayback playback(module);
    EXPECT_FALSE(isModuleMapped(module));
    // The test session installs GStreamer's base, good and PulseAudio plugins.
    EXPECT_TRUE(playback.canPlaySounds());
    EXPECT_TRUE(isModuleMapped(module));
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
