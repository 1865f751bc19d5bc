#pragma once

// The one table of setting keys and their defaults. Every settings store
// registers it into the user defaults when it is built, so a key that was never
// written reads the table's value; resets restore settings from it through
// SettingsStoreBase::defaultBool() and its siblings. Enumerations are held as
// the raw string of their default case, integers as qint64. Built once, on
// first use, and never changed.

#include <QVariantMap>

namespace larkspire {

class GeneralSettingsStorage {
public:
    GeneralSettingsStorage() = delete;

    static const QVariantMap& defaultValues();
};

} // namespace larkspire
