/*
 * Connects the settings page's kind strings to the stored sound paths, the open dialog and the
 * readability check. Queries turn the string into an enum value and read the path through
 * `customSoundPath`, so blank paths count as none everywhere. A choice runs from `choose` through
 * the dialog to `chose`, which tests the file type, then waits for the playback's answer before it
 * stores anything. The outcome is reported by signal, and an unknown kind is ignored without one.
 */
#include "LockScreenSoundChooser.h"

#include "LockScreenFeatureSettingsStore.h"
#include "LockScreenSettings.h"

#include "Platform/OpenFileChooser.h"
#include "Platform/SoundFilePlayback.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>

#include <algorithm>

namespace larkspire {

LockScreenSoundChooser::LockScreenSoundChooser(
    LockScreenFeatureSettingsStore& settings, SoundFilePlayback& playback, OpenFileChooser& files, QObject* parent)
    : QObject(parent), settings_(settings), playback_(playback), files_(files)
{
}

// The match is exact and case-sensitive: "lock" gives a kind, "Lock" gives none.
std::optional<LockScreenCustomSoundKind> LockScreenSoundChooser::kindNamed(const QString& kind)
{
    if (kind == u"lock") {
        return LockScreenCustomSoundKind::lock;
    }
    if (kind == u"unlock") {
        return LockScreenCustomSoundKind::unlock;
    }
    return std::nullopt;
}

std::optional<QString> LockScreenSoundChooser::customSoundPath(LockScreenCustomSoundKind kind) const
{
    return LockScreenSettings::resolvedPath(settings_.customSoundPath(kind).value());
}

bool LockScreenSoundChooser::hasCustomSound(const QString& kind) const
{
    const std::optional<LockScreenCustomSoundKind> named = kindNamed(kind);
    return named && customSoundPath(*named);
}

bool LockScreenSoundChooser::isCustomSoundAvailable(const QString& kind) const
{
    const std::optional<LockScreenCustomSoundKind> named = kindNamed(kind);
    const std::optional<QString> path = named ? customSoundPath(*named) : std::nullopt;
    return path && QFileInfo::exists(*path);
}

QString LockScreenSoundChooser::customSoundFileName(const QString& kind) const
{
    const std::optional<LockScreenCustomSoundKind> named = kindNamed(kind);
    const std::optional<QString> path = named ? customSoundPath(*named) : std::nullopt;
    // The name is taken from the path's text alone, so it is still given when the file has gone.
    return path ? QFileInfo(*path).fileName() : QString();
}

void LockScreenSoundChooser::choose(const QString& kind, const QString& title, const QString& acceptLabel)
{
    const std::optional<LockScreenCustomSoundKind> named = kindNamed(kind);
    if (!named) {
        return;
    }
    // The dialog may answer after this object is gone, which the guarded pointer covers. An answer
    // without a path changes nothing and sends no signal.
    files_.begin({title, acceptLabel, audioNameFilters()},
        [guard = QPointer(this), kind = *named](const std::optional<QString>& path) {
            if (guard && path) {
                guard->chose(kind, *path);
            }
        });
}

void LockScreenSoundChooser::chose(LockScreenCustomSoundKind kind, const QString& path)
{
    const QString name = kind == LockScreenCustomSoundKind::lock ? QStringLiteral("lock") : QStringLiteral("unlock");
    // A FIFO or a device would hold the decoder; a folder is no sound.
    if (!QFileInfo(path).isFile()) {
        Q_EMIT selectionFailed(name);
        return;
    }
    // The setting is written only inside the answer, so the earlier path stays in force while the
    // check runs and after a refusal. `name` is captured by value because the answer can come
    // after `chose` has returned.
    playback_.checkReadable(path, this, [this, kind, path, name](bool readable) {
        if (!readable) {
            Q_EMIT selectionFailed(name);
            return;
        }
        settings_.customSoundPath(kind).set(path);
        Q_EMIT selectionSucceeded(name);
    });
}

void LockScreenSoundChooser::resetToBuiltIn(const QString& kind)
{
    if (const std::optional<LockScreenCustomSoundKind> named = kindNamed(kind)) {
        // A blank path is what `customSoundPath` reads as no custom sound, so clearing the text is
        // enough to return to the built-in one.
        settings_.customSoundPath(*named).set(QString());
        Q_EMIT selectionSucceeded(kind);
    }
}

QStringList LockScreenSoundChooser::audioNameFilters()
{
    QStringList patterns;
    for (const QMimeType& type : QMimeDatabase().allMimeTypes()) {
        if (type.name().startsWith(u"audio/")) {
            patterns.append(type.globPatterns());
        }
    }
    // Types can share a pattern, and `std::unique` removes only equal neighbours, so the sort has
    // to come first.
    std::sort(patterns.begin(), patterns.end());
    patterns.erase(std::unique(patterns.begin(), patterns.end()), patterns.end());
    // With no patterns the list stays empty, rather than holding a filter with nothing between its
    // brackets.
    if (patterns.isEmpty()) {
        return {};
    }
    return {QStringLiteral("Audio (%1)").arg(patterns.join(u' '))};
}

} // namespace larkspire
