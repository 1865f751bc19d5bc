#pragma once

// The Focus feature: follows the desktop's Do Not Disturb (and, where the
// platform keeps them, its Focus records) and shows "focus.on" and "focus.off".
// Its settings live in the connectivity store; its monitor is the Focus slot
// of the shell's monitoring rules.

#include "Core/FeatureServices/FeatureModule.h"
#include "Foundation/Subscription.h"

#include <functional>
#include <memory>

namespace larkspire {

class DoNotDisturbManager;
struct FeatureEnvironment;
class DoNotDisturbSource;
class FocusMetadataReader;
class FocusModePresenter;
class FocusService;
class FocusSettingsModel;
class FocusSystemRecords;
class FocusViewModel;
class NotchFocusEventsHandler;
class Scheduler;
class SettingsViewModel;

// What the feature asks of the platform.
struct FocusPlatform {
    std::unique_ptr<DoNotDisturbSource> desktop;
    std::unique_ptr<FocusSystemRecords> records;
};

class FocusFeatureModule final : public FeatureModule {
public:
    // Without a platform (and under UI tests) the feature follows the inactive twins.
    explicit FocusFeatureModule(std::function<FocusPlatform(Scheduler&)> makePlatform = {});
    ~FocusFeatureModule() override;

    QString name() const override { return QStringLiteral("Focus"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.Focus"); }
    std::optional<FeatureSettingsPage> settingsPage() const override;

    void declareConstruction(FeatureConstruction& construction) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    // What the construction built; absent before it ran.
    DoNotDisturbManager* manager() const { return manager_.get(); }
    FocusViewModel* viewModel() const { return viewModel_.get(); }
    NotchFocusEventsHandler* handler() const { return handler_.get(); }
    FocusSettingsModel* settingsModel() const { return settingsModel_.get(); }
    FocusModePresenter* presenter() const { return presenter_.get(); }

private:
    void build(FeatureEnvironment& environment);

    std::function<FocusPlatform(Scheduler&)> makePlatform_;
    FocusPlatform platform_;
    SettingsViewModel* settings_ = nullptr;
    bool isRunningUITests_ = false;
    std::unique_ptr<FocusMetadataReader> modeConfigurations_;
    std::unique_ptr<DoNotDisturbManager> manager_;
    std::unique_ptr<FocusService> service_;
    std::unique_ptr<FocusViewModel> viewModel_;
    std::unique_ptr<FocusModePresenter> presenter_;
    std::unique_ptr<FocusSettingsModel> settingsModel_;
    std::unique_ptr<NotchFocusEventsHandler> handler_;
    SubscriptionBag subscriptions_;
};

} // namespace larkspire
