/*
 * Accepts a setting as a path only when it is stored as a string, then hands it to the overload
 * for plain paths, so both entry points share one rule for blank text.
 */
#include "LockScreenSettings.h"

#include "Platform/UserDefaults.h"

namespace larkspire::LockScreenSettings {

std::optional<QString> resolvedPath(const QString& key, const UserDefaults& defaults)
{
    const QVariant stored = defaults.value(key);
    if (stored.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return resolvedPath(stored.toString());
}

std::optional<QString> resolvedPath(const QString& storedPath)
{
    // QString::trimmed() takes Unicode white space, line breaks among it.
    QString trimmed = storedPath.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return trimmed;
}

} // namespace larkspire::LockScreenSettings
