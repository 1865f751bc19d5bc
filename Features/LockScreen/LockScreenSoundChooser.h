#pragma once

// What the settings page does with the two custom sounds: tells whether one is
// set and whether its file is there, lets the person choose a file of an audio
// kind in the open dialog, stores its path only when it is a regular file the
// sound server can read (answering `selectionFailed` otherwise, the stored
// path kept), and goes back to the built-in sound. Nothing is played. Kinds
// are named by their raw string, "lock" or "unlock". Main thread only.

#include "LockScreenStyles.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace larkspire {

class LockScreenFeatureSettingsStore;
class OpenFileChooser;
class SoundFilePlayback;

class LockScreenSoundChooser final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the settings page is handed the program's one chooser")
public:
    LockScreenSoundChooser(LockScreenFeatureSettingsStore& settings, SoundFilePlayback& playback,
        OpenFileChooser& files, QObject* parent = nullptr);

    // The trimmed custom path of a kind; none when blank.
    std::optional<QString> customSoundPath(LockScreenCustomSoundKind kind) const;

    Q_INVOKABLE bool hasCustomSound(const QString& kind) const;
    Q_INVOKABLE bool isCustomSoundAvailable(const QString& kind) const;
    // The custom file's name with its extension; empty without one.
    Q_INVOKABLE QString customSoundFileName(const QString& kind) const;
    // Opens the dialog with these texts; the answer ends in `chose`.
    Q_INVOKABLE void choose(const QString& kind, const QString& title, const QString& acceptLabel);
    // Stores `path` for the kind when it is a regular file the sound server
    // reads; answers with a signal once the check, which nothing waits for, knows.
    void chose(LockScreenCustomSoundKind kind, const QString& path);
    Q_INVOKABLE void resetToBuiltIn(const QString& kind);

    // The dialog's filters: the file-name patterns of every audio type the MIME database knows.
    static QStringList audioNameFilters();

Q_SIGNALS:
    void selectionSucceeded(const QString& kind);
    void selectionFailed(const QString& kind);

private:
    static std::optional<LockScreenCustomSoundKind> kindNamed(const QString& kind);

    LockScreenFeatureSettingsStore& settings_;
    SoundFilePlayback& playback_;
    OpenFileChooser& files_;
};

} // namespace larkspire
