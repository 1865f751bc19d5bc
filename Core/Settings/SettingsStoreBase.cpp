/*
 * Prepares the user defaults for a settings store and answers what a setting's default is.
 * Construction runs the store's migration, if there is one, then registers the table. The static
 * lookups read that table directly and not the user defaults, so a value the user has changed has
 * no effect on them, which is what a reset relies on.
 */
#include "Core/Settings/SettingsStoreBase.h"

#include "Core/Settings/GeneralSettingsStorage.h"
#include "Platform/UserDefaults.h"

#include <algorithm>

namespace larkspire {

SettingsStoreBase::SettingsStoreBase(UserDefaults& defaults, const Migration& migrateLegacyKeys) : defaults_(defaults)
{
    // An empty function is the default argument, and calling one would throw
    // std::bad_function_call.
    if (migrateLegacyKeys) {
        migrateLegacyKeys(defaults_);
    }
    defaults_.registerDefaults(GeneralSettingsStorage::defaultValues());
}

qint64 SettingsStoreBase::clampTemporaryActivityDuration(qint64 seconds)
{
    return std::clamp(seconds, temporaryActivityDurationMinimum, temporaryActivityDurationMaximum);
}

qint64 SettingsStoreBase::clampNotificationDuration(qint64 seconds)
{
    return std::clamp(seconds, notificationDurationMinimum, notificationDurationMaximum);
}

bool SettingsStoreBase::defaultBool(const QString& key)
{
    const QVariant found = GeneralSettingsStorage::defaultValues().value(key);
    return found.typeId() == QMetaType::Bool && found.toBool();
}

qint64 SettingsStoreBase::defaultInt(const QString& key)
{
    const QVariant found = GeneralSettingsStorage::defaultValues().value(key);
    // Only a qint64 entry counts: a table value held as a plain int has another type id and gives
    // 0.
    return found.typeId() == QMetaType::LongLong ? found.toLongLong() : 0;
}

double SettingsStoreBase::defaultDouble(const QString& key)
{
    const QVariant found = GeneralSettingsStorage::defaultValues().value(key);
    return found.typeId() == QMetaType::Double ? found.toDouble() : 0.0;
}

QString SettingsStoreBase::defaultString(const QString& key)
{
    const QVariant found = GeneralSettingsStorage::defaultValues().value(key);
    return found.typeId() == QMetaType::QString ? found.toString() : QString();
}

qint64 SettingsStoreBase::defaultNotificationDuration(const QString& key)
{
    const QVariant found = GeneralSettingsStorage::defaultValues().value(key);
    // A table value of 12 gives 8, and 1 gives 3.
    return clampNotificationDuration(found.typeId() == QMetaType::LongLong ? found.toLongLong() : 8);
}

} // namespace larkspire
