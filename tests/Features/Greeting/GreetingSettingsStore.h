#pragma once

// The greeting feature's settings: whether greetings are shown and for how
// many seconds each stays on the notch.

#include "Core/Settings/StoredDefault.h"

namespace larkspire {

class GreetingSettingsStore : public SettingsStoreBase {
    Q_OBJECT
public:
    explicit GreetingSettingsStore(UserDefaults& defaults);

    // The keys and defaults the feature adds to the defaults table.
    static QVariantMap defaultValues();

    StoredDefault<bool> isGreetingEnabled {*this, QStringLiteral("settings.greeting.enabled"), true};
    StoredDefault<qint64> greetingDuration {
        *this, QStringLiteral("settings.greeting.duration"), 2, &SettingsStoreBase::clampTemporaryActivityDuration};

    // Restores both settings from the defaults table.
    void reset();
};

} // namespace larkspire
