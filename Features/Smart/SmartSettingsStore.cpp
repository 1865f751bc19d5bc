/*
 * Supplies the default of each Smart setting as a map from key to value, and writes the defaults
 * back on request.
 */
#include "SmartSettingsStore.h"

namespace larkspire {

SmartSettingsStore::SmartSettingsStore(UserDefaults& defaults) : SettingsStoreBase(defaults)
{
}

QVariantMap SmartSettingsStore::defaultValues()
{
    // Keys and values repeat the setting declarations in the header, so a default has to be
    // changed in both places. reset() asks each property for its defaultValue() and does not read
    // this map.
    return {
        {QStringLiteral("settings.smart.mode.enabled"), false},
        {QStringLiteral("settings.smart.clipboard.enabled"), true},
        {QStringLiteral("settings.smart.files.enabled"), true},
        {QStringLiteral("settings.smart.inbox.enabled"), false},
        {QStringLiteral("settings.smart.priority.enabled"), true},
        {QStringLiteral("settings.smart.apiHost"), QString()},
    };
}

void SmartSettingsStore::reset()
{
    isSmartModeEnabled.set(isSmartModeEnabled.defaultValue());
    isSmartClipboardEnabled.set(isSmartClipboardEnabled.defaultValue());
    isSmartFilesEnabled.set(isSmartFilesEnabled.defaultValue());
    isSmartInboxEnabled.set(isSmartInboxEnabled.defaultValue());
    isSmartPriorityEnabled.set(isSmartPriorityEnabled.defaultValue());
    smartAPIHost.set(smartAPIHost.defaultValue());
}

} // namespace larkspire
