/*
 * Runs the screenshot detection by the capture settings and asks for a save before it stops.
 */
#include "ScreenshotCaptureMonitor.h"

#include "ScreenshotMonitorService.h"
#include "ScreenshotViewModel.h"

#include "Features/ScreenRecording/ScreenRecordingSettingsStore.h"

namespace larkspire {

ScreenshotCaptureMonitor::ScreenshotCaptureMonitor(
    ScreenshotViewModel& screenshots, const ScreenRecordingSettingsStore& settings)
    : screenshots_(screenshots), settings_(settings)
{
}

bool ScreenshotCaptureMonitor::shouldRun() const
{
    // The recording activity alone is enough, because the same detection also finds finished
    // movies. With screenshots off and recordings on this is true, while startMonitoring() passes
    // false for the thumbnail.
    return settings_.isScreenshotActivityEnabled.value() || settings_.isScreenRecordingLiveActivityEnabled.value();
}

void ScreenshotCaptureMonitor::startMonitoring()
{
    screenshots_.monitorService().startMonitoring(
        settings_.isScreenshotActivityEnabled.value() && settings_.isScreenshotDisableSystemThumbnailEnabled.value());
}

void ScreenshotCaptureMonitor::stopMonitoring()
{
    screenshots_.saveToDiskIfNeeded(false);
    screenshots_.monitorService().stopMonitoring();
}

} // namespace larkspire
