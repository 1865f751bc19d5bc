#pragma once

// The external-drive notification source as the program assembles it: one
// monitor, built whatever the settings and handed to the shell's monitoring
// rules, which start it on the drives switch. The volume source comes from
// the factory the program passes in; under UI tests it reports nothing.

#include "Core/FeatureServices/FeatureModule.h"
#include "Platform/VolumeSource.h"

#include <functional>
#include <memory>

namespace larkspire {

class ExternalDrivesMonitor;

using VolumeSourceFactory = std::function<std::unique_ptr<VolumeSource>()>;

class ExternalDrivesFeatureModule final : public FeatureModule {
public:
    explicit ExternalDrivesFeatureModule(VolumeSourceFactory makeVolumes);
    ~ExternalDrivesFeatureModule() override;

    QString name() const override { return QStringLiteral("ExternalDrives"); }
    void declareConstruction(FeatureConstruction& construction) override;

    // Absent before the construction ran.
    ExternalDrivesMonitor* monitor() const { return monitor_.get(); }

private:
    VolumeSourceFactory makeVolumes_;
    std::unique_ptr<ExternalDrivesMonitor> monitor_;
};

} // namespace larkspire
