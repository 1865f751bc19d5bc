#pragma once

// The downloads as the program assembles them: the folder monitor with the
// browsers' history reader (the inactive monitor under UI tests), the one
// download view model (monitored as the downloads switch says), the events
// handler with its gated route and its switch observation, the notch views
// and the Downloads settings page.

#include "DownloadMonitoring.h"
#include "DownloadsPlatform.h"

#include "Core/FeatureServices/FeatureModule.h"
#include "Foundation/Subscription.h"

#include <memory>

namespace larkspire {

class ChromiumDownloadMetadataReader;
class DownloadViewModel;
class NotchDownloadEventsHandler;
class UserDefaults;

class DownloadsFeatureModule final : public FeatureModule {
public:
    using MonitorFactory = std::function<std::unique_ptr<DownloadMonitoring>()>;

    // `makeMonitor`, when given, makes the monitor instead of the folders' own.
    explicit DownloadsFeatureModule(DownloadsPlatformFactory makePlatform, MonitorFactory makeMonitor = {});
    ~DownloadsFeatureModule() override;

    QString name() const override { return QStringLiteral("Downloads"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.Downloads"); }
    std::optional<FeatureSettingsPage> settingsPage() const override;

    void declareConstruction(FeatureConstruction& construction) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    // Absent before the construction ran.
    DownloadViewModel* viewModel() const { return viewModel_.get(); }

private:
    DownloadsPlatformFactory makePlatform_;
    MonitorFactory makeMonitor_;
    DownloadsPlatform platform_;
    SettingsViewModel* settings_ = nullptr;
    UserDefaults* defaults_ = nullptr;
    std::unique_ptr<ChromiumDownloadMetadataReader> chromiumReader_;
    std::unique_ptr<DownloadViewModel> viewModel_;
    std::unique_ptr<NotchDownloadEventsHandler> handler_;
    SubscriptionBag observations_;
};

} // namespace larkspire
