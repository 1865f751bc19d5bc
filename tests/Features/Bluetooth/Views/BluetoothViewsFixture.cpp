/*
 * Builds the settings store, the service and the view model that the view tests bind to. A
 * replacement store is put in place first, then reopened() makes bindings read it, and the old one
 * is destroyed when the function ends.
 */
#include "BluetoothViewsFixture.h"

#include <utility>

using namespace larkspire;

BluetoothViewsFixture::BluetoothViewsFixture()
    : service_(std::make_unique<BluetoothService>(BluetoothPlatformServices::inactive(), clock_, false)),
      viewModel_(std::make_unique<BluetoothViewModel>(*service_))
{
    reset();
}

void BluetoothViewsFixture::reset()
{
    application_.reset();
    // The views let go of the old store before it goes.
    auto previousDefaults = std::exchange(defaults_, std::make_unique<testing::InMemoryUserDefaults>());
    // Declared after previousDefaults and therefore destroyed before it: the old store goes before
    // the defaults it was built on.
    auto previous = std::exchange(settings_, std::make_unique<ConnectivitySettingsStore>(*defaults_));
    Q_EMIT reopened();
    show(QStringLiteral("Unknown"), QVariant());
}

QVariant BluetoothViewsFixture::storedValue(const QString& key) const
{
    return defaults_->storedValue(key);
}

void BluetoothViewsFixture::storeAndReopen(const QString& key, const QVariant& value)
{
    defaults_->setValue(key, value);
    auto previous = std::exchange(settings_, std::make_unique<ConnectivitySettingsStore>(*defaults_));
    Q_EMIT reopened();
}

void BluetoothViewsFixture::show(const QString& name, const QVariant& level)
{
    viewModel_->name.set(name);
    // An invalid variant means that no level is known, which keeps that case apart from a level of
    // 0.
    viewModel_->batteryLevel.set(level.isValid() ? std::optional(level.toInt()) : std::nullopt);
}
