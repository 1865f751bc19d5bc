#pragma once

// What the Bluetooth view tests work with (the singleton
// "BluetoothViewsFixture" of "import LarkspireTest"): the connectivity store
// on user defaults in memory, the application settings as the notch settings
// pages see them, and the feature's view model over a service of a Bluetooth
// system without an adapter, whose shown device a test sets.

#include "Core/Settings/ConnectivitySettingsStore.h"
#include "Features/Bluetooth/BluetoothService.h"
#include "Features/Bluetooth/BluetoothViewModel.h"
#include "Foundation/ManualScheduler.h"
#include "Shared/NotchSettings/NotchSettingsFixture.h"
#include "Support/InMemoryUserDefaults.h"

#include <QObject>
#include <QVariant>

#include <memory>

class BluetoothViewsFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* settings READ settings NOTIFY reopened)
    Q_PROPERTY(larkspire::NotchSettingsModel* applicationSettings READ applicationSettings NOTIFY reopened)
    Q_PROPERTY(larkspire::BluetoothViewModel* viewModel READ viewModel CONSTANT)
public:
    BluetoothViewsFixture();

    QObject* settings() const { return settings_.get(); }
    larkspire::NotchSettingsModel* applicationSettings() const { return application_.model(); }
    larkspire::BluetoothViewModel* viewModel() const { return viewModel_.get(); }

    // Fresh settings and no device shown.
    Q_INVOKABLE void reset();
    // What the defaults hold for `key`; invalid when the key is not stored.
    Q_INVOKABLE QVariant storedValue(const QString& key) const;
    // Writes `value` under `key` as another program would, then opens the store again.
    Q_INVOKABLE void storeAndReopen(const QString& key, const QVariant& value);
    // The device the view model shows; an undefined `level`: none known.
    Q_INVOKABLE void show(const QString& name, const QVariant& level);

Q_SIGNALS:
    void reopened();

private:
    NotchSettingsFixture application_;
    std::unique_ptr<larkspire::testing::InMemoryUserDefaults> defaults_;
    std::unique_ptr<larkspire::ConnectivitySettingsStore> settings_;
    larkspire::ManualScheduler clock_;
    std::unique_ptr<larkspire::BluetoothService> service_;
    std::unique_ptr<larkspire::BluetoothViewModel> viewModel_;
};
