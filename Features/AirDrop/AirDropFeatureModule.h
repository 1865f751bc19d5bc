#pragma once

// AirDrop and the notch's drop zones as the program assembles them: the one
// AirDrop view model, the drop controller (the program's drop targets: tray
// drops go to the file tray, AirDrop drops are staged and shared), the
// AirDrop and combined zones handed to the tray's drag-and-drop handler, and
// the handler of the drag events and the share activity. There is no AirDrop
// service here, so a share fails at once and says so.

#include "Core/FeatureServices/FeatureModule.h"
#include "Foundation/Subscription.h"

#include <functional>
#include <memory>

namespace larkspire {

class AirDropNotchViewModel;
class FileSharingServices;
class FileTrayFeatureModule;
class NotchAirDropController;
class NotchAirDropEventsHandler;
class UserDefaults;

struct AirDropPlatform {
    std::unique_ptr<FileSharingServices> sharing;
    // Brings the program forward and shows a failed drop or share.
    std::function<void(const QString& message)> showFailure;
};

class AirDropFeatureModule final : public FeatureModule {
public:
    using PlatformFactory = std::function<AirDropPlatform()>;

    // `stagingRoot`: where drops are staged; empty: "Larkspire-<uid>/AirDrop" in the temporary folder.
    AirDropFeatureModule(FileTrayFeatureModule* tray, PlatformFactory makePlatform, QString stagingRoot = {});
    ~AirDropFeatureModule() override;

    QString name() const override { return QStringLiteral("AirDrop"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.AirDrop"); }

    void declareConstruction(FeatureConstruction& construction) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    AirDropNotchViewModel* viewModel() const { return viewModel_.get(); }
    NotchAirDropController* controller() const { return controller_.get(); }

private:
    FileTrayFeatureModule* tray_;
    PlatformFactory makePlatform_;
    QString stagingRoot_;
    AirDropPlatform platform_;
    SettingsViewModel* settings_ = nullptr;
    const UserDefaults* defaults_ = nullptr;
    std::unique_ptr<AirDropNotchViewModel> viewModel_;
    std::unique_ptr<NotchAirDropController> controller_;
    std::unique_ptr<NotchAirDropEventsHandler> handler_;
    SubscriptionBag subscriptions_;
};

} // namespace larkspire
