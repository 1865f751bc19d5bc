#pragma once

// The save folders of the Screen Capture pages: shows a stored folder as the
// page writes it (a home folder path with a tilde, the Desktop for an empty
// one) and asks for a new one in the folder dialog, storing the tilde form of
// the chosen path through the store. The folder is not checked here: where a
// capture is saved decides that. Main thread only.

#include "Core/Settings/StoredDefault.h"

#include <QObject>
#include <QQmlEngine>

namespace larkspire {

class FolderChooser;
class ScreenRecordingSettingsStore;

class ScreenCaptureFolderChooser final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one folder chooser is handed to the screen capture pages")
    // The Desktop folder's full path, as an empty setting shows it.
    Q_PROPERTY(QString desktopPath READ desktopPath CONSTANT)
public:
    ScreenCaptureFolderChooser(
        ScreenRecordingSettingsStore& settings, FolderChooser& folders, QObject* parent = nullptr);

    // A stored path as shown: the tilde expanded, then the home folder written as a tilde; empty stays empty.
    Q_INVOKABLE static QString shownPath(const QString& path);
    static QString desktopPath();
    // The tilde form of an absolute path inside the home folder; others unchanged.
    static QString abbreviatedPath(const QString& path);

    // `title` and `acceptLabel` are the dialog's, in the page's language.
    Q_INVOKABLE void chooseRecordingsFolder(const QString& title, const QString& acceptLabel);
    Q_INVOKABLE void chooseScreenshotsFolder(const QString& title, const QString& acceptLabel);

private:
    void choose(StoredDefault<QString>& setting, const QString& title, const QString& acceptLabel);

    ScreenRecordingSettingsStore& settings_;
    FolderChooser& folders_;
};

} // namespace larkspire
