#include "FileTrayViewsFixture.h"

#include <utility>

using namespace larkspire;

FileTrayViewsFixture::FileTrayViewsFixture()
{
    reset();
}

void FileTrayViewsFixture::reset()
{
    application_.reset();
    // The views let go of the old store before it goes.
    auto previousDefaults = std::exchange(defaults_, std::make_unique<testing::InMemoryUserDefaults>());
    auto previous = std::exchange(settings_, std::make_unique<MediaAndFilesSettingsStore>(*defaults_));
    Q_EMIT reopened();
}

QVariant FileTrayViewsFixture::storedValue(const QString& key) const
{
    return defaults_->storedValue(key);
}
