#pragma once

// The Bluetooth device notices as the program assembles them: the Bluetooth
// service and its view model (built early, tracking from the system's first
// list of devices, never under UI tests), the polling switch that follows the
// notice's switch, the views and the Bluetooth settings page. The notice is
// shown by the connectivity feature's events handler, which routes the view
// model's event handed over in the feature services. The platform services
// come from the factory the program passes in.

#include "Core/FeatureServices/FeatureModule.h"
#include "Foundation/Subscription.h"
#include "Platform/BluetoothPlatformServices.h"

#include <memory>

namespace larkspire {

class BluetoothService;
class BluetoothViewModel;

class BluetoothFeatureModule final : public FeatureModule {
public:
    explicit BluetoothFeatureModule(BluetoothPlatformFactory makePlatform);
    ~BluetoothFeatureModule() override;

    QString name() const override { return QStringLiteral("Bluetooth"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.Bluetooth"); }
    std::optional<FeatureSettingsPage> settingsPage() const override;

    void declareConstruction(FeatureConstruction& construction) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    // What the construction built; absent before it ran.
    BluetoothService* service() const { return service_.get(); }
    BluetoothViewModel* viewModel() const { return viewModel_.get(); }

private:
    BluetoothPlatformFactory makePlatform_;
    SettingsViewModel* settingsViewModel_ = nullptr;
    std::unique_ptr<BluetoothService> service_;
    std::unique_ptr<BluetoothViewModel> viewModel_;
    Subscription pollingSwitch_;
};

} // namespace larkspire
