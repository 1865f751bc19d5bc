#pragma once

// The volume and brightness HUD as the program assembles it: its settings
// store and reset, the hardware HUD monitor (running for the whole session,
// its keys following the two HUD switches), the events handler with its gated
// route, the views and the settings page. The platform services come from
// the factory the program passes in.

#include "Core/FeatureServices/FeatureModule.h"
#include "Foundation/Subscription.h"
#include "Platform/HudPlatformServices.h"

#include <memory>

namespace larkspire {

class HardwareHUDMonitor;
class HUDSettingsStore;
class NotchHUDEventsHandler;

class HUDFeatureModule final : public FeatureModule {
public:
    explicit HUDFeatureModule(HudPlatformFactory makePlatform);
    ~HUDFeatureModule() override;

    QString name() const override { return QStringLiteral("HUD"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.HUD"); }
    std::optional<FeatureSettingsPage> settingsPage() const override;

    void declareConstruction(FeatureConstruction& construction) override;
    void declareMonitors(FeatureMonitors& monitors) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    // What the construction built; absent before it ran.
    HUDSettingsStore* settings() const { return settings_.get(); }
    HardwareHUDMonitor* monitor() const { return monitor_.get(); }

private:
    void followSwitches();

    HudPlatformFactory makePlatform_;
    SettingsViewModel* settingsViewModel_ = nullptr;
    std::unique_ptr<HUDSettingsStore> settings_;
    std::unique_ptr<HardwareHUDMonitor> monitor_;
    std::unique_ptr<NotchHUDEventsHandler> handler_;
    Subscription volumeSwitch_;
    Subscription brightnessSwitch_;
};

} // namespace larkspire
