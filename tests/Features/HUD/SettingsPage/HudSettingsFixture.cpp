/*
 * Holds the HUD settings store over in-memory defaults and replaces it while the pages are bound
 * to it, announcing each swap with `reopened`.
 */
#include "HudSettingsFixture.h"

#include <utility>

using namespace larkspire;

HudSettingsFixture::HudSettingsFixture()
{
    reset();
}

void HudSettingsFixture::reset()
{
    application_.reset();
    // The pages let go of the old store before it goes.
    auto previousDefaults = std::exchange(defaults_, std::make_unique<testing::InMemoryUserDefaults>());
    // Locals go in reverse order, so the old store is destroyed before the defaults it was built
    // on.
    auto previous = std::exchange(settings_, std::make_unique<HUDSettingsStore>(*defaults_));
    Q_EMIT reopened();
}

QVariant HudSettingsFixture::storedValue(const QString& key) const
{
    return defaults_->storedValue(key);
}

void HudSettingsFixture::storeAndReopen(const QString& key, const QVariant& value)
{
    defaults_->setValue(key, value);
    // The defaults stay, so the new store starts from the value just written.
    auto previous = std::exchange(settings_, std::make_unique<HUDSettingsStore>(*defaults_));
    Q_EMIT reopened();
}
