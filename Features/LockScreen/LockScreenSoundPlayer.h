#pragma once

// The lock and unlock sounds: the file the user chose for the kind of event
// ("settings.lockScreen.customLockSoundPath" or "…customUnlockSoundPath",
// else the legacy single path), when it names a regular file the sound
// server can read, else the program's own sound, the WAV file
// "Larkspire_lock.wav" or "Larkspire_unlock.wav" in the folder it is given
// (the one beside the program). The paths are resolved on every play, so a
// changed choice is heard at once; a file found readable stays known as such
// while it keeps its path, size and time of change. A file not known yet is
// checked without waiting: its sound starts when the answer comes, and the
// sounds asked for meanwhile follow it in their order. Nothing is reported: a
// sound that cannot play is silent. Main thread only.

#include "LockScreenStyles.h"

#include "Core/LockScreen/LockScreenSoundPlaying.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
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
    // Hands `done` the file that plays for a kind, empty when none would.
    void resolveSoundFile(LockScreenCustomSoundKind kind, std::function<void(const QString&)> done);
    QString builtInSoundFileIfThere(LockScreenCustomSoundKind kind) const;
    void playResolvedInOrder();

    SoundFilePlayback& playback_;
    const UserDefaults& defaults_;
    QString soundsFolder_;
    std::optional<ReadableFile> readableLock_;
    std::optional<ReadableFile> readableUnlock_;
    // The sounds asked for, by turn: a file once resolved (empty: silent).
    std::map<quint64, std::optional<QString>> pendingSounds_;
    quint64 nextTurn_ = 0;
    // Owns the checks in flight, which end with the player.
    QObject checks_;
};

} // namespace larkspire
