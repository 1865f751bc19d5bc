/*
 * Builds the base store first, as each StoredDefault member binds to it.
 */
#include "App/FeatureMonitoringSettings.h"

namespace larkspire {

FeatureMonitoringSettings::FeatureMonitoringSettings(UserDefaults& defaults) : SettingsStoreBase(defaults)
{
}

} // namespace larkspire
