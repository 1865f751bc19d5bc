/*
 * Plays one timer sound at a time through the playback service, with playing_ as the record of the
 * current file. The playback's end report clears that record for one-shot sounds, and stop()
 * clears it for both kinds.
 */
#include "TimerSoundPlayer.h"

#include "TimerSounds.h"

#include "Platform/SoundFilePlayback.h"

#include <QPointer>

namespace larkspire {

TimerSoundPlayer::TimerSoundPlayer(SoundFilePlayback& playback, QString root, QObject* parent)
    : QObject(parent), playback_(playback), root_(std::move(root))
{
    playback_.setPlaybackEndedHandler([weak = QPointer(this)](const QString& file) {
        TimerSoundPlayer* self = weak.data();
        // A late end report for an earlier file must not clear a newer one, hence the name check.
        // A loop stays recorded until stop().
        if (self != nullptr && !self->isLooping_ && self->playing_ == file) {
            self->playing_.clear();
        }
    });
}

TimerSoundPlayer::~TimerSoundPlayer()
{
    playback_.setPlaybackEndedHandler({});
}

QString TimerSoundPlayer::fileFor(TimerSound sound) const
{
    if (const std::optional<QString> own = TimerSounds::fileURL(sound, root_)) {
        return *own;
    }
    return TimerSounds::fallbackSoundFile(sound);
}

void TimerSoundPlayer::play(TimerSound sound, bool isSoundEnabled, bool loop)
{
    // Stopping comes before the checks, so a call with sound disabled still silences the previous
    // sound.
    stop();
    if (!isSoundEnabled || !playback_.canPlaySounds()) {
        return;
    }
    const QString file = fileFor(sound);
    if (file.isEmpty()) {
        return;
    }
    playing_ = file;
    isLooping_ = loop;
    if (loop) {
        playback_.playRepeating(file);
    } else {
        playback_.play(file);
    }
}

void TimerSoundPlayer::stop()
{
    if (playing_.isEmpty()) {
        return;
    }
    // Cleared first, so an end report raised during the stop finds no match.
    playing_.clear();
    playback_.stop();
}

} // namespace larkspire
