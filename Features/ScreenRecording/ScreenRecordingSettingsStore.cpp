/*
 * Puts the screen capture settings back to their defaults, nearly all by looking the default up
 * under the setting's own key. The full reset runs the screenshot reset as one of its steps.
 */
#include "ScreenRecordingSettingsStore.h"

namespace larkspire {

ScreenRecordingSettingsStore::ScreenRecordingSettingsStore(UserDefaults& defaults) : SettingsStoreBase(defaults)
{
}

void ScreenRecordingSettingsStore::reset()
{
    isScreenRecordingLiveActivityEnabled.set(defaultBool(isScreenRecordingLiveActivityEnabled.key()));
    isScreenRecordingDefaultStrokeEnabled.set(defaultBool(isScreenRecordingDefaultStrokeEnabled.key()));
    // Named here instead of looked up by key, so it has to be kept equal to the default in the
    // setting's declaration.
    screenRecordingStyle.set(ScreenRecordingStyle::detailed);
    resetScreenshots();
    screenRecordingSavePath.set(defaultString(screenRecordingSavePath.key()));
}

void ScreenRecordingSettingsStore::resetScreenshots()
{
    isScreenshotActivityEnabled.set(defaultBool(isScreenshotActivityEnabled.key()));
    isScreenshotDisableSystemThumbnailEnabled.set(defaultBool(isScreenshotDisableSystemThumbnailEnabled.key()));
    isScreenshotAutoHideEnabled.set(defaultBool(isScreenshotAutoHideEnabled.key()));
    screenshotTemporaryActivityDuration.set(defaultInt(screenshotTemporaryActivityDuration.key()));
    screenshotSavePath.set(defaultString(screenshotSavePath.key()));
}

} // namespace larkspire
