#pragma once

// What the HUD settings page tests work with (the singleton
// "HudSettingsFixture" of "import LarkspireTest"): the HUD settings store on
// user defaults in memory, and the application settings as the notch
// settings pages see them.

#include "Features/HUD/HUDSettingsStore.h"
#include "Shared/NotchSettings/NotchSettingsFixture.h"
#include "Support/InMemoryUserDefaults.h"

#include <QObject>
#include <QVariant>

#include <memory>

class HudSettingsFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(larkspire::HUDSettingsStore* settings READ settings NOTIFY reopened)
    Q_PROPERTY(larkspire::NotchSettingsModel* applicationSettings READ applicationSettings NOTIFY reopened)
public:
    HudSettingsFixture();

    larkspire::HUDSettingsStore* settings() const { return settings_.get(); }
    larkspire::NotchSettingsModel* applicationSettings() const { return application_.model(); }

    // Fresh HUD and application settings.
    Q_INVOKABLE void reset();
    // What the HUD's defaults hold for `key`; invalid when the key is not stored.
    Q_INVOKABLE QVariant storedValue(const QString& key) const;
    // Writes `value` under `key` as another program would, then opens the store again.
    Q_INVOKABLE void storeAndReopen(const QString& key, const QVariant& value);

Q_SIGNALS:
    void reopened();

private:
    NotchSettingsFixture application_;
    std::unique_ptr<larkspire::testing::InMemoryUserDefaults> defaults_;
    std::unique_ptr<larkspire::HUDSettingsStore> settings_;
};
