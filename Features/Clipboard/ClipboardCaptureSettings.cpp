#include "ClipboardCaptureSettings.h"

namespace larkspire {

ClipboardCaptureSettings::ClipboardCaptureSettings(UserDefaults& defaults) : SettingsStoreBase(defaults)
{
}

QVariantMap ClipboardCaptureSettings::defaultValues()
{
    return {
        {QStringLiteral("settings.smart.clipboard.excludedApps"), QStringList()},
        {QStringLiteral("settings.smart.clipboard.history.enabled"), true},
        {QStringLiteral("settings.smart.clipboard.retention"), qint64(50)},
    };
}

} // namespace larkspire
