#pragma once

// What the Focus settings page tests work with (the singleton
// "FocusSettingsFixture" of "import LarkspireTest"): the page's model over the
// program's settings stores on user defaults in memory, following no desktop
// switch and no Focus records.

#include "Core/Settings/SettingsFakes.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Features/Focus/FocusSettingsModel.h"
#include "Platform/InactiveDoNotDisturbSource.h"
#include "Platform/InactiveFocusSystemRecords.h"
#include "Support/InMemoryUserDefaults.h"

#include <QObject>
#include <QVariant>

#include <memory>

class FocusSettingsFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(larkspire::FocusSettingsModel* model READ model NOTIFY reopened)
public:
    FocusSettingsFixture();

    larkspire::FocusSettingsModel* model() const { return model_.get(); }

    // Fresh settings.
    Q_INVOKABLE void reset();
    // What the defaults hold for `key`; invalid when the key is not stored.
    Q_INVOKABLE QVariant storedValue(const QString& key) const;
    // Writes `value` under `key` as another program would, then opens the stores again.
    Q_INVOKABLE void storeAndReopen(const QString& key, const QVariant& value);

Q_SIGNALS:
    void reopened();

private:
    void open();

    larkspire::testing::FakeServices services_;
    larkspire::InactiveDoNotDisturbSource desktop_;
    larkspire::InactiveFocusSystemRecords records_;
    std::unique_ptr<larkspire::testing::InMemoryUserDefaults> defaults_;
    std::unique_ptr<larkspire::SettingsViewModel> settings_;
    std::unique_ptr<larkspire::FocusSettingsModel> model_;
};
