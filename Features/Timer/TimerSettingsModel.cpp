/*
 * Backs the timer settings page: lists the sounds as raw strings for QML, and turns a chosen
 * string back into a TimerSound to store and play through the shared player.
 */
#include "TimerSettingsModel.h"

#include "TimerSoundPlaying.h"
#include "TimerSounds.h"

#include "Core/Settings/MediaAndFilesSettingsStore.h"

namespace larkspire {

TimerSettingsModel::TimerSettingsModel(
    MediaAndFilesSettingsStore& settings, TimerSoundPlaying& player, bool isClockTimerAvailable, QObject* parent)
    : QObject(parent), settings_(settings), player_(player), isClockTimerAvailable_(isClockTimerAvailable)
{
}

QStringList TimerSettingsModel::sounds() const
{
    QStringList names;
    for (const TimerSound sound : TimerSounds::allCases()) {
        names.append(rawValue(sound));
    }
    return names;
}

QString TimerSettingsModel::soundTitle(const QString& sound)
{
    const auto value = fromRawValue<TimerSound>(sound);
    // An unknown raw value is shown as it is rather than as a blank title.
    return value ? TimerSounds::displayName(*value) : sound;
}

void TimerSettingsModel::choose(const QString& sound)
{
    const auto value = fromRawValue<TimerSound>(sound);
    // An unknown raw value leaves both the stored sound and any sound now playing untouched.
    if (!value) {
        return;
    }
    settings_.timerSound.set(*value);
    // The sound switch is passed along, so with it off the choice is still stored but stays
    // silent.
    player_.play(*value, settings_.isTimerSoundEnabled.value(), false);
}

void TimerSettingsModel::preview()
{
    player_.play(settings_.timerSound.value(), settings_.isTimerSoundEnabled.value(), false);
}

} // namespace larkspire
