#pragma once

// Every choice about screen recordings and screenshots: the recording
// activity's switch, stroke and style, the screenshot activity's switches and
// duration, and the two save folders (a path, a leading tilde allowed; empty:
// the system's screenshot folder, for recordings the screenshot folder first).
// The screenshot side reads the two path keys straight from the defaults, so
// the keys are a contract. Main thread only.

#include "ScreenRecordingStyle.h"

#include "Core/Settings/SettingProperties.h"

#include <QtQml/qqmlregistration.h>

namespace larkspire {

class ScreenRecordingSettingsStore : public SettingsStoreBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one screen capture settings store is handed to the settings pages")
public:
    explicit ScreenRecordingSettingsStore(UserDefaults& defaults);

    LARKSPIRE_STORED_SETTING(
        bool, isScreenRecordingLiveActivityEnabled, QStringLiteral("settings.live.screenRecording"), true)
    LARKSPIRE_STORED_SETTING(bool, isScreenRecordingDefaultStrokeEnabled,
        QStringLiteral("settings.live.screenRecording.defaultStroke"), false)
    LARKSPIRE_STORED_ENUM_SETTING(ScreenRecordingStyle, screenRecordingStyle,
        QStringLiteral("settings.screenRecording.style"), ScreenRecordingStyle::detailed)
    LARKSPIRE_STORED_SETTING(bool, isScreenshotActivityEnabled, QStringLiteral("settings.live.screenshot"), true)
    LARKSPIRE_STORED_SETTING(bool, isScreenshotDisableSystemThumbnailEnabled,
        QStringLiteral("settings.screenshot.disableSystemThumbnail"), true)
    LARKSPIRE_STORED_SETTING(
        bool, isScreenshotAutoHideEnabled, QStringLiteral("settings.screenshot.autoHideEnabled"), true)
    LARKSPIRE_STORED_SETTING(qint64, screenshotTemporaryActivityDuration,
        QStringLiteral("settings.temporary.screenshot.duration"), 4, &clampTemporaryActivityDuration)
    LARKSPIRE_STORED_SETTING(QString, screenshotSavePath, QStringLiteral("settings.screenshot.savePath"), QString())
    LARKSPIRE_STORED_SETTING(
        QString, screenRecordingSavePath, QStringLiteral("settings.screenRecording.savePath"), QString())

    // All nine back to the defaults table's values, each published.
    void reset();
    // The screenshot settings alone (activity, thumbnail, auto-hide, duration,
    // save folder); the recording's and its folder stay.
    void resetScreenshots();
};

} // namespace larkspire
