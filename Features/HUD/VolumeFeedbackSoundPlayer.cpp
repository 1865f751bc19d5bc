/*
 * Looks for the sound file once, at construction, and plays that file on request. shouldPlay()
 * holds the decision and play() does not consult it, so the caller has to ask first.
 */
#include "VolumeFeedbackSoundPlayer.h"

#include "Platform/FeedbackSoundPreference.h"
#include "Platform/SoundFilePlayback.h"
#include "Platform/UserDefaults.h"

#include <QStandardPaths>

namespace larkspire {

VolumeFeedbackSoundPlayer::VolumeFeedbackSoundPlayer(
    const UserDefaults& defaults, const FeedbackSoundPreference& preference, SoundFilePlayback& playback)
    : defaults_(defaults), preference_(preference), playback_(playback), soundFile_(findSoundFile())
{
}

QString VolumeFeedbackSoundPlayer::findSoundFile()
{
    // One name is searched through all data folders before the next, so an .oga in a later folder
    // wins over an .ogg in an earlier one.
    for (const char* name : {"audio-volume-change.oga", "audio-volume-change.ogg"}) {
        const QString found = QStandardPaths::locate(
            QStandardPaths::GenericDataLocation, QStringLiteral("sounds/freedesktop/stereo/") + QLatin1String(name));
        if (!found.isEmpty()) {
            return found;
        }
    }
    return {};
}

bool VolumeFeedbackSoundPlayer::isAvailable() const
{
    return playback_.canPlaySounds();
}

bool VolumeFeedbackSoundPlayer::shouldPlay(bool shiftHeld) const
{
    const QVariant own = defaults_.value(QStringLiteral("settings.hud.volumeFeedbackSound"));
    // Only a stored bool of false silences the sound here; a missing value or another type counts
    // as on.
    if (own.typeId() == QMetaType::Bool && !own.toBool()) {
        return false;
    }
    const std::optional<bool> desktop = preference_.playsFeedbackSounds();
    // Unequal works as exclusive or: on without Shift plays, on with Shift is silent, off with
    // Shift plays. An unknown preference counts as on.
    return desktop.value_or(true) != shiftHeld;
}

void VolumeFeedbackSoundPlayer::play()
{
    // Not asked whether it can play first: the answer may wait for the sound
    // module, and a key press does not; where nothing plays, play() does nothing.
    if (!soundFile_.isEmpty()) {
        playback_.play(soundFile_);
    }
}

} // namespace larkspire
