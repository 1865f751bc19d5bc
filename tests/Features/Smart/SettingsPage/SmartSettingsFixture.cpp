/*
 * Rebuilds the settings page's model over fresh in-memory stores, on construction and at each
 * reset, then announces it. The pasteboard and the notification centre are members that stay the
 * same across resets.
 */
#include "SmartSettingsFixture.h"

#include <utility>

using namespace larkspire;

SmartSettingsFixture::SmartSettingsFixture()
{
    reset();
}

void SmartSettingsFixture::reset()
{
    // The old stores outlive the pages' switch to the new ones.
    auto previousModel = std::move(model_);
    auto previousClipboard = std::move(clipboard_);
    auto previousSettings = std::move(settings_);
    auto previousDefaults = std::exchange(defaults_, std::make_unique<testing::InMemoryUserDefaults>());
    settings_ = std::make_unique<SmartSettingsStore>(*defaults_);
    clipboard_ = std::make_unique<ClipboardCaptureSettings>(*defaults_);
    model_ = std::make_unique<SmartSettingsPageModel>(SmartSettingsPageModel::Dependencies {
        .settings = *settings_,
        .clipboard = *clipboard_,
        .coordinator = nullptr,
        .historyStore = nullptr,
        .pasteboard = pasteboard_,
        .notifications = notifications_,
    });
    // Comes last because readers of the model property fetch it again on this signal and must find
    // the new one.
    Q_EMIT reopened();
}

bool SmartSettingsFixture::smartModeStored() const
{
    return settings_->isSmartModeEnabled.value();
}
