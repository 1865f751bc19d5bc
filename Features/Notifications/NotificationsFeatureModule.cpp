#include "NotificationsFeatureModule.h"

#include "NotificationsSettingsStore.h"

#include "Core/FeatureServices/FeatureConstruction.h"

namespace larkspire {

NotificationsFeatureModule::NotificationsFeatureModule() = default;

NotificationsFeatureModule::~NotificationsFeatureModule() = default;

void NotificationsFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("notificationsSettings"), [this](FeatureEnvironment& environment) {
        settings_ = std::make_unique<NotificationsSettingsStore>(environment.defaults);
        if (environment.settings) {
            environment.settings->setReset(
                SettingsViewModel::ResetGroup::notifications, [this] { settings_->resetAlertTimeouts(); });
        }
    });
}

} // namespace larkspire
