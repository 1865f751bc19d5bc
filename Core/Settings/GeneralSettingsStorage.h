#pragma once

// The one table of setting keys and their defaults. Every settings store
// registers it into the user defaults when it is built, so a key that was never
// written reads the table's value; resets restore settings from it through
// SettingsStoreBase::defaultBool() and its siblings. Enumerations are held as
// the raw string of their default case, integers as qint64.
//
// The table is the settings of the shared stores, built on first use, joined by
// the keys the features declare, which the application sets once before it
// builds any store (setFeatureDefaults()).

#include <QVariantMap>

namespace larkspire {

class GeneralSettingsStorage {
public:
    GeneralSettingsStorage() = delete;

    static const QVariantMap& defaultValues();
    // Joins the features' keys to the shared ones, replacing the features' keys
    // set before. A key the shared table already holds keeps its value there;
    // such keys are returned.
    static QStringList setFeatureDefaults(const QVariantMap& featureDefaults);
};

} // namespace larkspire
