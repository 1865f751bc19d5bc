/*
 * Supplies the default values of the capture settings, with the excluded applications built from a
 * fixed list plus the known terminals.
 */
#include "ClipboardCaptureSettings.h"

#include "TerminalApplications.h"

namespace larkspire {

ClipboardCaptureSettings::ClipboardCaptureSettings(UserDefaults& defaults) : SettingsStoreBase(defaults)
{
}

QStringList ClipboardCaptureSettings::defaultExcludedApps()
{
    return QStringList {
               QStringLiteral("com.tamberlowen.Larkspire"),
               QStringLiteral("org.keepassxc.KeePassXC"),
               QStringLiteral("com.bitwarden.desktop"),
               QStringLiteral("1password"),
           }
    + TerminalApplications::applicationIds();
}

QVariantMap ClipboardCaptureSettings::defaultValues()
{
    // Keys and values repeat those of the StoredDefault members in the class and have to change
    // together with them; qint64(50) matches the retention member's type.
    return {
        {QStringLiteral("settings.smart.clipboard.excludedApps"), defaultExcludedApps()},
        {QStringLiteral("settings.smart.clipboard.history.enabled"), true},
        {QStringLiteral("settings.smart.clipboard.retention"), qint64(50)},
    };
}

} // namespace larkspire
