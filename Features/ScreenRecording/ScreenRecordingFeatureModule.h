#pragma once

// Screen capture as the program assembles it: the one settings store of
// screen recordings and screenshots with its reset, the recording monitor and
// view model run by the recording activity's switch, the saved recording's
// view model, the events handler with its gated route and settings
// observations, the recording views and the Screen Capture settings page.
//
// The screenshot side reaches in through the accessors: it reads the store,
// reads movies through `movies()`, hands each saved recording to
// `resultViewModel()` and looks for the new movie when told through
// `setRecordingStoppedHandler()`.

#include "Core/FeatureServices/FeatureModule.h"
#include "Foundation/Subscription.h"
#include "Platform/DesktopWorkspace.h"
#include "Platform/FolderChooser.h"
#include "Platform/MovieFiles.h"
#include "Platform/ScreenCaptureDetection.h"

#include <functional>
#include <memory>

namespace larkspire {

struct FeatureEnvironment;
class NotchScreenRecordingEventsHandler;
class ScreenCaptureFolderChooser;
class ScreenRecordingResultViewModel;
class ScreenRecordingSettingsStore;
class ScreenRecordingViewModel;
class SettingsViewModel;
class UserDefaults;

struct ScreenRecordingPlatform {
    std::unique_ptr<ScreenCaptureDetection> captures;
    std::unique_ptr<MovieFiles> movies;
    std::unique_ptr<DesktopWorkspace> workspace;
    std::unique_ptr<FolderChooser> folders;
};

class ScreenRecordingFeatureModule final : public FeatureModule {
public:
    // Under UI tests the platform is not made: nothing is detected, read or opened.
    explicit ScreenRecordingFeatureModule(std::function<ScreenRecordingPlatform()> makePlatform = {});
    ~ScreenRecordingFeatureModule() override;

    QString name() const override { return QStringLiteral("ScreenRecording"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.ScreenRecording"); }
    std::optional<FeatureSettingsPage> settingsPage() const override;

    void declareConstruction(FeatureConstruction& construction) override;
    void declareMonitors(FeatureMonitors& monitors) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    // The store, made on the first call (a construction step of the screenshot
    // side may run before this feature's own).
    ScreenRecordingSettingsStore& settings(UserDefaults& defaults);
    // What the construction built; absent before it ran.
    ScreenRecordingSettingsStore* settings() const { return settings_.get(); }
    ScreenRecordingViewModel* viewModel() const { return viewModel_.get(); }
    ScreenRecordingResultViewModel* resultViewModel() const { return resultViewModel_.get(); }
    NotchScreenRecordingEventsHandler* handler() const { return handler_.get(); }
    // The one movie reader; inactive before the construction ran.
    MovieFiles& movies() const;

    // Called each time a recording has ended, to look for its movie.
    void setRecordingStoppedHandler(std::function<void()> handler) { recordingStopped_ = std::move(handler); }

private:
    void buildPlatform(FeatureEnvironment& environment);

    std::function<ScreenRecordingPlatform()> makePlatform_;
    ScreenRecordingPlatform platform_;
    std::unique_ptr<ScreenRecordingSettingsStore> settings_;
    std::unique_ptr<ScreenRecordingResultViewModel> resultViewModel_;
    std::unique_ptr<ScreenRecordingViewModel> viewModel_;
    std::unique_ptr<ScreenCaptureFolderChooser> folderChooser_;
    std::unique_ptr<NotchScreenRecordingEventsHandler> handler_;
    SettingsViewModel* settingsViewModel_ = nullptr;
    std::function<void()> recordingStopped_;
    SubscriptionBag subscriptions_;
};

} // namespace larkspire
