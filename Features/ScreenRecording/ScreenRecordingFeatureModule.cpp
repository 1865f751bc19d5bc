#include "ScreenRecordingFeatureModule.h"

#include "ScreenRecordingSettingsStore.h"

#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/FeatureServices/FeatureEnvironment.h"

namespace larkspire {

ScreenRecordingFeatureModule::ScreenRecordingFeatureModule() = default;
ScreenRecordingFeatureModule::~ScreenRecordingFeatureModule() = default;

ScreenRecordingSettingsStore& ScreenRecordingFeatureModule::settings(UserDefaults& defaults)
{
    if (!settings_) {
        settings_ = std::make_unique<ScreenRecordingSettingsStore>(defaults);
    }
    return *settings_;
}

void ScreenRecordingFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("screenRecordingViewModel"), [this](FeatureEnvironment& environment) {
        ScreenRecordingSettingsStore& store = settings(environment.defaults);
        environment.settings->setReset(SettingsViewModel::ResetGroup::screenRecording, [&store] { store.reset(); });
    });
}

} // namespace larkspire
