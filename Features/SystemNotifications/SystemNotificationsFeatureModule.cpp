/*
 * Builds the one notification interceptor during feature construction and publishes it to the
 * other services. The module owns the object, while the environment's services receive only a
 * plain pointer to it.
 */
#include "SystemNotificationsFeatureModule.h"

#include "Core/FeatureServices/FeatureConstruction.h"
#include "Platform/InactiveApplicationActivator.h"
#include "Platform/InactiveInstalledApplications.h"
#include "Platform/InactiveNotificationBannerSource.h"
#include "Platform/InactiveNotificationWindowHider.h"
#include "Platform/InactiveRunningApplications.h"

namespace larkspire {

SystemNotificationsFeatureModule::SystemNotificationsFeatureModule(SystemNotificationsPlatformFactory makePlatform)
    : makePlatform_(std::move(makePlatform))
{
}

SystemNotificationsFeatureModule::~SystemNotificationsFeatureModule() = default;

// Every member is filled, because the interceptor dereferences its platform parts without checking
// them for null.
SystemNotificationsPlatform SystemNotificationsFeatureModule::inactivePlatform()
{
    return {std::make_unique<InactiveNotificationBannerSource>(), std::make_unique<InactiveNotificationWindowHider>(),
        std::make_unique<InactiveInstalledApplications>(), std::make_unique<InactiveRunningApplications>(),
        std::make_unique<InactiveApplicationActivator>()};
}

void SystemNotificationsFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    // The step captures this module, which must therefore still exist when the step runs. Under UI
    // tests the factory is not called at all. The interceptor keeps references to the
    // accessibility and scheduler objects, so those must outlive it.
    construction.add(QStringLiteral("systemNotificationsInterceptor"), [this](FeatureEnvironment& environment) {
        interceptor_ = std::make_unique<SystemNotificationsInterceptor>(
            environment.isRunningUITests ? inactivePlatform() : makePlatform_(), environment.accessibility,
            environment.scheduler);
        environment.services.systemNotifications = interceptor_.get();
    });
}

} // namespace larkspire
