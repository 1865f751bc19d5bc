/*
 * Plays battery sounds through a recording playback, and checks which theme file each one picks
 * and that nothing plays once the system cannot play sounds.
 */
#include "Features/Power/BatterySoundPlayer.h"

#include "Support/RecordingSoundFilePlayback.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

TEST(BatterySoundPlayerTest, EachSoundPlaysTheThemesFileForItWhileTheSystemCanPlaySounds)
{
    // The test session installs the freedesktop sound theme.
    testing::RecordingSoundFilePlayback playback;
    BatterySoundPlayer player(playback);
    player.play(BatterySound::Name::lowBattery);
    player.play(BatterySound::Name::fullBattery);
    player.play(BatterySound::Name::lowBattery);
    ASSERT_EQ(playback.played.size(), 3);
    // Either file is accepted for a low battery, as themes differ in whether they have
    // battery-low. Only the end of the path is compared, since the theme's folder depends on the
    // system.
    EXPECT_TRUE(playback.played[0].endsWith(QStringLiteral("stereo/battery-low.oga"))
        || playback.played[0].endsWith(QStringLiteral("stereo/dialog-warning.oga")))
        << playback.played[0].toStdString();
    EXPECT_TRUE(playback.played[1].endsWith(QStringLiteral("stereo/complete.oga"))) << playback.played[1].toStdString();
    EXPECT_EQ(playback.played[2], playback.played[0]);

    // Changed after the player was built, so the player has to ask again at each use.
    playback.canPlay = false;
    EXPECT_FALSE(player.isAvailable());
    player.play(BatterySound::Name::fullBattery);
    EXPECT_EQ(playback.played.size(), 3);
}

} // namespace
} // namespace larkspire
