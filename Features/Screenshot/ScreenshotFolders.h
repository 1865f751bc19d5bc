#pragma once

// Where captures are looked for, staged and saved. The system screenshot
// folder is the pictures folder's "Screenshots" when it is a folder, else the
// screenshot tool's own folder (where the desktop keeps one), else the
// Desktop, else the home folder. The save folders come from
// "settings.screenshot.savePath" and "settings.screenRecording.savePath",
// read at every call ("~" expanded; empty: the system screenshot folder).
// Raw screenshots are staged in the data folder, clipboard images in the
// runtime folder, both the user's alone. Nothing here creates a save folder.
//
// No desktop marks the files its screenshot tool writes, so every file
// directly in the system screenshot folder counts as a capture.

#include "Platform/ScreenCaptureSystemSettings.h"

#include <QString>

namespace larkspire {

class UserDefaults;

class ScreenshotFolders {
public:
    static const QString screenshotSavePathKey;
    static const QString recordingSavePathKey;

    ScreenshotFolders(UserDefaults& defaults, const ScreenCaptureSystemSettings& systemSettings);

    QString systemScreenshotFolder() const;
    QString screenshotTargetFolder() const;
    QString recordingTargetFolder() const;
    static QString rawStagingFolder();
    // Made (0700) when missing; empty when it cannot be made, is a link or is someone else's.
    static QString clipboardStagingFolder();

    // Whether `path` is the raw staging folder or lies inside it, links resolved.
    static bool isAppOwnedStagingPath(const QString& path);
    bool hasCaptureMarker(const QString& path) const;

    static QString expandingTilde(const QString& path);
    // Absolute and clean, links left as they are: the form paths are compared in.
    static QString standardised(const QString& path);

private:
    QString savePath(const QString& key) const;

    UserDefaults& defaults_;
    const ScreenCaptureSystemSettings& systemSettings_;
};

} // namespace larkspire
