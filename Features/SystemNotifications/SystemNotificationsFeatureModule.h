#pragma once

// The capture of the desktop's notification banners as the program assembles
// it: one interceptor, built whatever the settings and handed to the shell's
// monitoring rules. Its platform comes from the factory the program passes
// in; under UI tests nothing is captured.

#include "SystemNotificationsInterceptor.h"

#include "Core/FeatureServices/FeatureModule.h"

#include <functional>
#include <memory>

namespace larkspire {

using SystemNotificationsPlatformFactory = std::function<SystemNotificationsPlatform()>;

class SystemNotificationsFeatureModule final : public FeatureModule {
public:
    explicit SystemNotificationsFeatureModule(SystemNotificationsPlatformFactory makePlatform);
    ~SystemNotificationsFeatureModule() override;

    QString name() const override { return QStringLiteral("SystemNotifications"); }
    void declareConstruction(FeatureConstruction& construction) override;

    // Absent before the construction ran.
    SystemNotificationsInterceptor* interceptor() const { return interceptor_.get(); }

    // The platform that captures and moves nothing.
    static SystemNotificationsPlatform inactivePlatform();

private:
    SystemNotificationsPlatformFactory makePlatform_;
    std::unique_ptr<SystemNotificationsInterceptor> interceptor_;
};

} // namespace larkspire
