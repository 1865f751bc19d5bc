#include "Platform/Linux/SoundModule/GStreamerSoundPlaybackSupport.h"

#include "Support/GStreamerWithoutPlugins.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace larkspire {
namespace {

TEST(GStreamerSoundPlaybackSupportTest, TheInstalledPluginsPlaySounds)
{
    // The test session installs GStreamer's base, good and PulseAudio plugins.
    EXPECT_EQ(GStreamerSoundPlaybackSupport::missingElements(), QStringList());
    EXPECT_TRUE(GStreamerSoundPlaybackSupport().canPlaySounds());
}

TEST(GStreamerSoundPlaybackSupportTest, WithoutPluginsEveryElementIsMissingAndNoSoundPlays)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const testing::GStreamerWithoutPlugins gstreamer;
            const bool allMissing
                = GStreamerSoundPlaybackSupport::missingElements() == GStreamerSoundPlaybackSupport::requiredElements();
            std::exit(allMissing && !GStreamerSoundPlaybackSupport().canPlaySounds() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace larkspire
