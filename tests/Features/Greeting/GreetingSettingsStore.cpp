/*
 * Lists the greeting defaults and resets by looking each one up under the setting's own key, so
 * the keys here must match those in the header.
 */
#include "GreetingSettingsStore.h"

namespace larkspire {

GreetingSettingsStore::GreetingSettingsStore(UserDefaults& defaults) : SettingsStoreBase(defaults)
{
}

QVariantMap GreetingSettingsStore::defaultValues()
{
    return {
        {QStringLiteral("settings.greeting.enabled"), true},
        {QStringLiteral("settings.greeting.duration"), qint64(2)},
    };
}

void GreetingSettingsStore::reset()
{
    isGreetingEnabled.set(defaultBool(isGreetingEnabled.key()));
    greetingDuration.set(defaultInt(greetingDuration.key()));
}

} // namespace larkspire
