#pragma once

// What the notch settings page tests work with (the singleton
// "NotchSettingsFixture" of "import LarkspireTest"): the application settings
// store on a settings file of the test's own, its page model, and the screens
// the display pages see.

#include "Core/Settings/ApplicationSettingsStore.h"
#include "Foundation/NotificationCenter.h"
#include "Platform/FixedScreenProvider.h"
#include "Platform/InactiveLoginItemService.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Shared/NotchSettings/NotchSettingsModel.h"
#include "Shared/Screens/NotchScreens.h"

#include <QObject>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

class NotchSettingsFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(larkspire::NotchSettingsModel* model READ model NOTIFY modelChanged)
public:
    NotchSettingsFixture();
    ~NotchSettingsFixture() override;

    larkspire::NotchSettingsModel* model() const { return model_.get(); }

    // A fresh settings file and no screens.
    Q_INVOKABLE void reset();
    // What the settings file holds for `key`, read back by a new reader; an
    // invalid value when the key is not stored.
    Q_INVOKABLE QVariant storedValue(const QString& key);
    // Writes `value` under `key` as another program would, then restarts.
    Q_INVOKABLE void storeAndRestart(const QString& key, const QVariant& value);
    // Ends the store and opens it again from its file, as a relaunch does.
    Q_INVOKABLE void restart();
    // Each screen: uuid, name, isBuiltIn, x (its left edge), isPrimary.
    Q_INVOKABLE void setScreens(const QVariantList& screens);

Q_SIGNALS:
    void modelChanged();

private:
    void open();
    void close();

    std::unique_ptr<QTemporaryDir> folder_;
    larkspire::FixedScreenProvider screens_;
    larkspire::InactiveLoginItemService loginItems_;
    larkspire::NotificationCenter notifications_;
    std::unique_ptr<larkspire::FileUserDefaults> defaults_;
    std::unique_ptr<larkspire::NotchScreens> catalog_;
    std::unique_ptr<larkspire::ApplicationSettingsStore> store_;
    std::unique_ptr<larkspire::NotchSettingsModel> model_;
};
