#pragma once

// The detection as the shell runs it: on while the screenshot or the recording
// activity is on, with the screenshot tool's thumbnail held back while
// screenshots are shown and the thumbnail switch asks for it. Stopping saves
// the screenshot on show first.

#include "Core/FeatureServices/MonitoredFeature.h"

namespace larkspire {

class ScreenRecordingSettingsStore;
class ScreenshotViewModel;

class ScreenshotCaptureMonitor final : public MonitoredFeature {
public:
    ScreenshotCaptureMonitor(ScreenshotViewModel& screenshots, const ScreenRecordingSettingsStore& settings);

    void startMonitoring() override;
    void stopMonitoring() override;
    bool shouldRun() const;

private:
    ScreenshotViewModel& screenshots_;
    const ScreenRecordingSettingsStore& settings_;
};

} // namespace larkspire
