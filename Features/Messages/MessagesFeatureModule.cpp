/*
 * Builds the Messages feature when the registered construction step runs: platform objects first,
 * then a reader, then the manager that uses both, which is finally published in the environment's
 * services.
 */
#include "MessagesFeatureModule.h"

#include "Core/FeatureServices/FeatureConstruction.h"
#include "Platform/InactiveApplicationActivator.h"
#include "Platform/InactiveAudioMessagePlayback.h"
#include "Platform/InactiveContactsStore.h"
#include "Platform/InactiveDesktopWorkspace.h"

namespace larkspire {

MessagesFeatureModule::MessagesFeatureModule(MessagesPlatformFactory makePlatform, std::optional<QString> databasePath)
    : makePlatform_(std::move(makePlatform)), databasePath_(std::move(databasePath))
{
}

MessagesFeatureModule::~MessagesFeatureModule() = default;

void MessagesFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("messagesManager"), [this](FeatureEnvironment& environment) {
        // The manager is given references into platform_, so this is filled first; platform_ is
        // also declared before manager_ and therefore outlives it on destruction. UI tests get
        // inactive objects, and the factory is not called.
        platform_ = environment.isRunningUITests
            ? MessagesPlatform {std::make_unique<InactiveDesktopWorkspace>(),
                  std::make_unique<InactiveApplicationActivator>(), std::make_unique<InactiveAudioMessagePlayback>()}
            : makePlatform_();
        auto reader = std::make_shared<MessagesDatabaseReader>(
            std::make_shared<MessagesContactResolver>(std::make_shared<InactiveContactsStore>()), databasePath_);
        manager_ = std::make_unique<MessagesManager>(
            std::move(reader), environment.scheduler, *platform_.workspace, *platform_.applications);
        // Services get a plain pointer; the module keeps ownership.
        environment.services.messages = manager_.get();
    });
}

} // namespace larkspire
