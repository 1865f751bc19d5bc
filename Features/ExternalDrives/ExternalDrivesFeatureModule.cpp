/*
 * Builds the drive monitor over a volume source picked by the environment, an inactive one under
 * UI tests, and publishes it to the services.
 */
#include "ExternalDrivesFeatureModule.h"

#include "ExternalDrivesMonitor.h"

#include "Core/FeatureServices/FeatureConstruction.h"
#include "Platform/InactiveVolumeSource.h"

namespace larkspire {

ExternalDrivesFeatureModule::ExternalDrivesFeatureModule(VolumeSourceFactory makeVolumes)
    : makeVolumes_(std::move(makeVolumes))
{
}

ExternalDrivesFeatureModule::~ExternalDrivesFeatureModule() = default;

void ExternalDrivesFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("externalDrivesMonitor"), [this](FeatureEnvironment& environment) {
        std::unique_ptr<VolumeSource> volumes
            = environment.isRunningUITests ? std::make_unique<InactiveVolumeSource>() : makeVolumes_();
        monitor_ = std::make_unique<ExternalDrivesMonitor>(std::move(volumes));
        // The services get a plain pointer while this module keeps ownership, so it is valid only
        // as long as the module lives.
        environment.services.externalDrives = monitor_.get();
    });
}

} // namespace larkspire
