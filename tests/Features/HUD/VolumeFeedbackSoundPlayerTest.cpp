#include "Features/HUD/VolumeFeedbackSoundPlayer.h"

#include "FixedFeedbackSoundPreference.h"
#include "Platform/InactiveSoundPlaybackSupport.h"
#include "Platform/Linux/GStreamerSoundPlaybackSupport.h"

#include "Support/GStreamerWithoutPlugins.h"
#include "Support/InMemoryUserDefaults.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdlib>

namespace larkspire {
namespace {

TEST(VolumeFeedbackSoundPlayerTest, TheProgramsSwitchAndTheDesktopsPreferenceDecideWithShiftInverting)
{
    const struct {
        std::optional<bool> ownSwitch;
        std::optional<bool> desktop;
        bool shift;
        bool plays;
    } cases[] = {
        {false, true, false, false},
        {false, false, true, false},
        {true, false, true, true},
        {true, false, false, false},
        {true, true, false, true},
        {true, true, true, false},
        {std::nullopt, std::nullopt, false, true},
        {std::nullopt, std::nullopt, true, false},
    };
    for (const auto& entry : cases) {
        testing::InMemoryUserDefaults defaults;
        if (entry.ownSwitch) {
            defaults.setValue(QStringLiteral("settings.hud.volumeFeedbackSound"), *entry.ownSwitch);
        }
        testing::FixedFeedbackSoundPreference preference;
        preference.value = entry.desktop;
        const InactiveSoundPlaybackSupport playback;
        const VolumeFeedbackSoundPlayer player(defaults, preference, playback);
        EXPECT_EQ(player.shouldPlay(entry.shift), entry.plays)
            << entry.ownSwitch.value_or(-1) << entry.desktop.value_or(-1) << entry.shift;
    }
}

TEST(VolumeFeedbackSoundPlayerTest, TheSoundThemesVolumeChangeSoundIsFound)
{
    // The test session installs the freedesktop sound theme.
    const QString file = VolumeFeedbackSoundPlayer::findSoundFile();
    EXPECT_TRUE(file.endsWith(QStringLiteral("stereo/audio-volume-change.oga"))) << file.toStdString();
    EXPECT_TRUE(QFileInfo(file).isReadable());
}

TEST(VolumeFeedbackSoundPlayerTest, WithoutGStreamersPluginsItReportsItselfUnavailableAndPlaysNothing)
{
    // Making a Qt Multimedia player there would crash the program.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const testing::GStreamerWithoutPlugins gstreamer;
            const testing::InMemoryUserDefaults defaults;
            const testing::FixedFeedbackSoundPreference preference;
            const GStreamerSoundPlaybackSupport playback;
            VolumeFeedbackSoundPlayer player(defaults, preference, playback);
            player.play();
            std::exit(player.isAvailable() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace larkspire
