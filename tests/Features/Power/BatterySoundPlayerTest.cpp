#include "Features/Power/BatterySoundPlayer.h"
#include "Platform/Linux/GStreamerSoundPlaybackSupport.h"

#include "Support/GStreamerWithoutPlugins.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace larkspire {
namespace {

TEST(BatterySoundPlayerTest, WithoutGStreamersPluginsItReportsItselfUnavailableAndPlaysNothing)
{
    // Making a Qt Multimedia player there would crash the program.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const testing::GStreamerWithoutPlugins gstreamer;
            const GStreamerSoundPlaybackSupport playback;
            BatterySoundPlayer player(playback);
            player.play(BatterySound::Name::lowBattery);
            player.play(BatterySound::Name::fullBattery);
            std::exit(player.isAvailable() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace larkspire
