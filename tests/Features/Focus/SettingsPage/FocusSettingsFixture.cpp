/*
 * Builds the settings page's model over in-memory defaults and replaces it on request, emitting
 * reopened() so that bindings fetch the new one.
 */
#include "FocusSettingsFixture.h"

#include <utility>

using namespace larkspire;

FocusSettingsFixture::FocusSettingsFixture()
{
    reset();
}

void FocusSettingsFixture::reset()
{
    // The old stores outlive the pages' switch to the new ones.
    auto previousDefaults = std::exchange(defaults_, std::make_unique<testing::InMemoryUserDefaults>());
    open();
}

QVariant FocusSettingsFixture::storedValue(const QString& key) const
{
    return defaults_->storedValue(key);
}

void FocusSettingsFixture::storeAndReopen(const QString& key, const QVariant& value)
{
    defaults_->setValue(key, value);
    open();
}

void FocusSettingsFixture::open()
{
    // The locals keep the old objects alive until reopened() has been handled; the model, declared
    // last, goes before the settings it was built on.
    auto previousSettings
        = std::exchange(settings_, std::make_unique<SettingsViewModel>(*defaults_, services_.services()));
    auto previousModel = std::exchange(model_, std::make_unique<FocusSettingsModel>(desktop_, records_, *settings_));
    Q_EMIT reopened();
}
