#pragma once

// The lock and unlock sounds: the file the user chose for the kind of event
// ("settings.lockScreen.customLockSoundPath" or "…customUnlockSoundPath",
// else the legacy single path), when it names a regular file the sound
// server can read, else the program's own sound, the WAV file
// "Larkspire_lock.wav" or "Larkspire_unlock.wav" in the folder it is given
// (the one beside the program). The paths are resolved on every play, so a
// changed choice is heard at once; a file found readable stays known as such
// while it keeps its path, size and time of change. Nothing is reported: a
// sound that cannot play is silent. Main thread only.

#include "LockScreenStyles.h"

#include "Core/LockScreen/LockScreenSoundPlaying.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace larkspire {

class SoundFilePlayback;
class UserDefaults;

class LockScreenSoundPlayer final : public LockScreenSoundPlaying {
public:
    // `playback` and `defaults` must outlive the player.
    LockScreenSoundPlayer(SoundFilePlayback& playback, const UserDefaults& defaults, QString soundsFolder);

    void playLock() override { play(LockScreenCustomSoundKind::lock); }
    void playUnlock() override { play(LockScreenCustomSoundKind::unlock); }

    // The file that plays for a kind now; empty when none would.
    QString soundFile(LockScreenCustomSoundKind kind);
    // The program's own file of a kind.
    QString builtInSoundFile(LockScreenCustomSoundKind kind) const;

private:
    struct ReadableFile {
        QString path;
        qint64 size = 0;
        QDateTime modified;
        bool operator==(const ReadableFile&) const = default;
    };

    void play(LockScreenCustomSoundKind kind);
    std::optional<QString> customSoundFile(LockScreenCustomSoundKind kind);

    SoundFilePlayback& playback_;
    const UserDefaults& defaults_;
    QString soundsFolder_;
    std::optional<ReadableFile> readableLock_;
    std::optional<ReadableFile> readableUnlock_;
};

} // namespace larkspire
