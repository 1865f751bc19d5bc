#pragma once

// The power notices as the program assembles them: the power service, built
// first of all services and watching for the whole run; the battery settings
// store with its reset; the power view model; the events handler with its
// gated route, followed by the power suggestion and its "open_battery_settings"
// action; the views and the Battery settings page. The platform's power
// sources come from the factory the program passes in.

#include "Core/FeatureServices/FeatureModule.h"
#include "Platform/PowerPlatformServices.h"

#include <memory>

namespace larkspire {

class BatterySettingsStore;
class BatterySound;
class NotchPowerEventsHandler;
class PowerService;
class PowerViewModel;
class Scheduler;

class PowerFeatureModule final : public FeatureModule {
public:
    // `sound` plays the battery sounds; absent: the desktop's sound theme through the sound server.
    // `openBatterySettings` opens the settings window at the Battery section; absent: the action does nothing.
    explicit PowerFeatureModule(PowerPlatformFactory makePlatform, std::shared_ptr<BatterySound> sound = {},
        std::function<void()> openBatterySettings = {});
    ~PowerFeatureModule() override;

    QString name() const override { return QStringLiteral("Power"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.Power"); }
    std::optional<FeatureSettingsPage> settingsPage() const override;

    void declareConstruction(FeatureConstruction& construction) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    // What the construction built; absent before it ran.
    PowerService* powerService() const { return powerService_.get(); }
    BatterySettingsStore* settings() const { return settings_.get(); }
    PowerViewModel* viewModel() const { return viewModel_.get(); }

private:
    PowerPlatformFactory makePlatform_;
    // Before the sound, which asks it.
    std::unique_ptr<SoundFilePlayback> soundPlayback_;
    std::shared_ptr<BatterySound> sound_;
    std::function<void()> openBatterySettings_;
    SettingsViewModel* settingsViewModel_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    std::unique_ptr<PowerService> powerService_;
    std::unique_ptr<BatterySettingsStore> settings_;
    std::unique_ptr<PowerViewModel> viewModel_;
    std::unique_ptr<NotchPowerEventsHandler> handler_;
};

} // namespace larkspire
