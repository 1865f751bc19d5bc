/*
 * Builds the mail manager when the construction step runs, with inactive desktop services under UI
 * tests and the injected factory's services otherwise.
 */
#include "MailFeatureModule.h"

#include "Core/FeatureServices/FeatureConstruction.h"
#include "Platform/InactiveApplicationActivator.h"
#include "Platform/InactiveDesktopWorkspace.h"

namespace larkspire {

MailFeatureModule::MailFeatureModule(MailPlatformFactory makePlatform) : makePlatform_(std::move(makePlatform))
{
}

MailFeatureModule::~MailFeatureModule() = default;

void MailFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("mailManager"), [this](FeatureEnvironment& environment) {
        platform_ = environment.isRunningUITests ? MailPlatform {std::make_unique<InactiveDesktopWorkspace>(),
                                                       std::make_unique<InactiveApplicationActivator>()}
                                                 : makePlatform_();
        // The manager keeps plain references to both platform objects, so they must exist first.
        // Being declared after platform_, manager_ is also destroyed before them.
        manager_ = std::make_unique<MailManager>(std::make_shared<MailDatabaseReader>(), environment.scheduler,
            *platform_.workspace, *platform_.applications, environment.fullDiskAccess);
        environment.services.mail = manager_.get();
    });
}

} // namespace larkspire
