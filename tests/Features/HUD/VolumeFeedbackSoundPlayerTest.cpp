/*
 * Checks when a volume step makes a sound and which file is played. The decision joins the
 * program's own switch, the desktop's preference and the shift key, and is tested apart from the
 * playing. A recording playback stands in for the sound system, so the tests compare file names
 * and nothing is heard.
 */
#include "Features/HUD/VolumeFeedbackSoundPlayer.h"

#include "FixedFeedbackSoundPreference.h"
#include "Platform/InactiveSoundFilePlayback.h"

#include "Support/InMemoryUserDefaults.h"
#include "Support/RecordingSoundFilePlayback.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

TEST(VolumeFeedbackSoundPlayerTest, TheProgramsSwitchAndTheDesktopsPreferenceDecideWithShiftInverting)
{
    // An own switch set to false silences everything, even with shift. Otherwise the desktop's
    // preference decides and shift inverts it: {true, false, true} plays, {true, true, true} does
    // not. Unset values count as on, so two of them play without shift.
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
        // An unset switch is left out of the defaults altogether, because a missing key and a
        // stored false lead to different results.
        if (entry.ownSwitch) {
            defaults.setValue(QStringLiteral("settings.hud.volumeFeedbackSound"), *entry.ownSwitch);
        }
        testing::FixedFeedbackSoundPreference preference;
        preference.value = entry.desktop;
        InactiveSoundFilePlayback playback;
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

TEST(VolumeFeedbackSoundPlayerTest, EachStepPlaysTheSoundFileWhileTheSystemCanPlaySounds)
{
    const testing::InMemoryUserDefaults defaults;
    const testing::FixedFeedbackSoundPreference preference;
    testing::RecordingSoundFilePlayback playback;
    VolumeFeedbackSoundPlayer player(defaults, preference, playback);
    player.play();
    player.play();
    EXPECT_EQ(playback.played, QStringList({player.soundFile(), player.soundFile()}));

    // Availability is asked again at each step: the same player falls silent once the playback can
    // no longer play, and the count stays at 2.
    playback.canPlay = false;
    EXPECT_FALSE(player.isAvailable());
    player.play();
    EXPECT_EQ(playback.played.size(), 2);
}

} // namespace
} // namespace larkspire
