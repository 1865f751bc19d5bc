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

// Without GStreamer's plugins, every element is missing: no sound plays where Qt
// Multimedia decodes through GStreamer, and sounds still play through FFmpeg,
// which needs none of them (both backends' plugins are installed here).
TEST(GStreamerSoundPlaybackSupportTest, WithoutPluginsOnlyTheGStreamerBackendPlaysNoSound)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* backend : {"gstreamer", "ffmpeg"}) {
        SCOPED_TRACE(backend);
        const bool playsSounds = qstrcmp(backend, "ffmpeg") == 0;
        EXPECT_EXIT(
            {
                qputenv("QT_MEDIA_BACKEND", backend);
                const testing::GStreamerWithoutPlugins gstreamer;
                const bool allMissing = GStreamerSoundPlaybackSupport::missingElements()
                    == GStreamerSoundPlaybackSupport::requiredElements();
                std::exit(allMissing && GStreamerSoundPlaybackSupport().canPlaySounds() == playsSounds ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

} // namespace
} // namespace larkspire
