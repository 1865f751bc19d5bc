/*
 * Resolves a sound file for each request and starts the files in the order of the requests, even
 * when a readability check answers late. `play` reserves a numbered turn, `resolveSoundFile` fills
 * it at once or from the check's callback, and `playResolvedInOrder` empties the queue from the
 * front. A remembered file per kind spares repeated checks until its path, size or modification
 * time changes.
 */
#include "LockScreenSoundPlayer.h"

#include "LockScreenSettings.h"

#include "Platform/SoundFilePlayback.h"

#include <QDir>
#include <QFileInfo>

namespace larkspire {

namespace {

QString lockScreenSoundPathKey(LockScreenCustomSoundKind kind)
{
    return kind == LockScreenCustomSoundKind::lock ? QStringLiteral("settings.lockScreen.customLockSoundPath")
                                                   : QStringLiteral("settings.lockScreen.customUnlockSoundPath");
}

} // namespace

LockScreenSoundPlayer::LockScreenSoundPlayer(
    SoundFilePlayback& playback, const UserDefaults& defaults, QString soundsFolder)
    : playback_(playback), defaults_(defaults), soundsFolder_(std::move(soundsFolder))
{
}

QString LockScreenSoundPlayer::builtInSoundFile(LockScreenCustomSoundKind kind) const
{
    return QDir(soundsFolder_)
        .filePath(kind == LockScreenCustomSoundKind::lock ? QStringLiteral("Larkspire_lock.wav")
                                                          : QStringLiteral("Larkspire_unlock.wav"));
}

QString LockScreenSoundPlayer::builtInSoundFileIfThere(LockScreenCustomSoundKind kind) const
{
    const QString builtIn = builtInSoundFile(kind);
    return QFileInfo(builtIn).isFile() ? builtIn : QString();
}

void LockScreenSoundPlayer::resolveSoundFile(LockScreenCustomSoundKind kind, std::function<void(const QString&)> done)
{
    std::optional<ReadableFile>& known = kind == LockScreenCustomSoundKind::lock ? readableLock_ : readableUnlock_;
    std::optional<QString> path = LockScreenSettings::resolvedPath(lockScreenSoundPathKey(kind), defaults_);
    if (!path) {
        path = LockScreenSettings::resolvedPath(LockScreenSettings::legacySoundPathKey, defaults_);
    }
    // Only a regular file: a FIFO or a device would hold the decoder for good.
    const QFileInfo info(path.value_or(QString()));
    if (!path || !info.isFile()) {
        // Forgetting the file here means that a custom file which returns later is checked anew.
        known.reset();
        done(builtInSoundFileIfThere(kind));
        return;
    }
    const ReadableFile found {*path, info.size(), info.lastModified()};
    if (known == found) {
        done(found.path);
        return;
    }
    // The old result is dropped before the check starts, so an unreadable file leaves nothing
    // remembered and is checked again at the next play.
    known.reset();
    playback_.checkReadable(found.path, &checks_, [this, kind, found, done = std::move(done)](bool readable) {
        if (!readable) {
            done(builtInSoundFileIfThere(kind));
            return;
        }
        (kind == LockScreenCustomSoundKind::lock ? readableLock_ : readableUnlock_) = found;
        done(found.path);
    });
}

void LockScreenSoundPlayer::play(LockScreenCustomSoundKind kind)
{
    const quint64 turn = nextTurn_++;
    // The empty entry holds the turn's place before resolving begins, since `done` may run within
    // that very call.
    pendingSounds_.emplace(turn, std::nullopt);
    resolveSoundFile(kind, [this, turn](const QString& file) {
        pendingSounds_[turn] = file;
        playResolvedInOrder();
    });
}

void LockScreenSoundPlayer::playResolvedInOrder()
{
    // Stops at the first unresolved turn. If turn 0 is still being checked when turn 1 resolves,
    // nothing starts; once turn 0 is answered, both start, 0 first. An empty file name is removed
    // silently and does not block later turns.
    while (!pendingSounds_.empty() && pendingSounds_.begin()->second) {
        const QString file = *pendingSounds_.begin()->second;
        pendingSounds_.erase(pendingSounds_.begin());
        if (!file.isEmpty()) {
            playback_.play(file);
        }
    }
}

} // namespace larkspire
