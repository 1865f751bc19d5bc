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

std::optional<QString> LockScreenSoundPlayer::customSoundFile(LockScreenCustomSoundKind kind)
{
    std::optional<ReadableFile>& known = kind == LockScreenCustomSoundKind::lock ? readableLock_ : readableUnlock_;
    std::optional<QString> path = LockScreenSettings::resolvedPath(lockScreenSoundPathKey(kind), defaults_);
    if (!path) {
        path = LockScreenSettings::resolvedPath(LockScreenSettings::legacySoundPathKey, defaults_);
    }
    // Only a regular file: a FIFO or a device would hold the decoder for good.
    const QFileInfo info(path.value_or(QString()));
    if (!path || !info.isFile()) {
        known.reset();
        return std::nullopt;
    }
    const ReadableFile found {*path, info.size(), info.lastModified()};
    if (known != found) {
        known.reset();
        if (!playback_.canRead(*path)) {
            return std::nullopt;
        }
        known = found;
    }
    return path;
}

QString LockScreenSoundPlayer::soundFile(LockScreenCustomSoundKind kind)
{
    if (std::optional<QString> custom = customSoundFile(kind)) {
        return *custom;
    }
    const QString builtIn = builtInSoundFile(kind);
    return QFileInfo(builtIn).isFile() ? builtIn : QString();
}

void LockScreenSoundPlayer::play(LockScreenCustomSoundKind kind)
{
    const QString file = soundFile(kind);
    if (!file.isEmpty()) {
        playback_.play(file);
    }
}

} // namespace larkspire
