#pragma once

// Screenshots as the program assembles them: the detection service with the
// screenshot tool's override (inactive twins under UI tests), the one
// screenshot view model, the detection as a monitor the shell runs by the
// screenshot and recording switches, the fly-in, the events handler, the notch
// view and the Screenshot Hub page with its own reset. Saved recordings it
// finds go to the screen capture side's card; a recording's end makes it look.

#include "ScreenshotPlatform.h"

#include "Core/FeatureServices/FeatureModule.h"

#include <memory>

namespace larkspire {

class FileTrayFeatureModule;
class NotchScreenshotEventsHandler;
class ScreenCaptureFolderChooser;
class ScreenRecordingFeatureModule;
class ScreenRecordingSettingsStore;
class ScreenshotCaptureMonitor;
class ScreenshotFlyAnimation;
class ScreenshotHubPageModel;
class ScreenshotMonitorService;
class ScreenshotSystemOverride;
class ScreenshotViewModel;

class ScreenshotFeatureModule final : public FeatureModule {
public:
    static const SettingsViewModel::ResetGroup screenshotHubResetGroup;

    // `tray`, when given, receives saved screenshots.
    ScreenshotFeatureModule(ScreenRecordingFeatureModule& screenRecording, FileTrayFeatureModule* tray,
        ScreenshotPlatformFactory makePlatform);
    ~ScreenshotFeatureModule() override;

    QString name() const override { return QStringLiteral("Screenshot"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.Screenshot"); }
    QList<FeatureSettingsPage> settingsSubPages() const override;

    void declareConstruction(FeatureConstruction& construction) override;
    void declareMonitors(FeatureMonitors& monitors) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    // Absent before the construction ran.
    ScreenshotViewModel* viewModel() const { return viewModel_.get(); }
    NotchScreenshotEventsHandler* handler() const { return handler_.get(); }

private:
    ScreenRecordingFeatureModule& screenRecording_;
    FileTrayFeatureModule* tray_;
    ScreenshotPlatformFactory makePlatform_;
    ScreenshotPlatform platform_;
    SettingsViewModel* settings_ = nullptr;
    ScreenRecordingSettingsStore* captureSettings_ = nullptr;
    std::unique_ptr<ScreenshotSystemOverride> systemOverride_;
    std::unique_ptr<ScreenshotMonitorService> monitorService_;
    std::unique_ptr<ScreenshotViewModel> viewModel_;
    std::unique_ptr<ScreenshotCaptureMonitor> captureMonitor_;
    std::unique_ptr<ScreenshotFlyAnimation> flyAnimation_;
    std::unique_ptr<ScreenCaptureFolderChooser> folderChooser_;
    std::unique_ptr<ScreenshotHubPageModel> pageModel_;
    std::unique_ptr<NotchScreenshotEventsHandler> handler_;
};

} // namespace larkspire
