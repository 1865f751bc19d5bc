/*
 * Subscribes to the in-app language and passes each change to the callback given at construction,
 * through the scheduler rather than directly from the publisher.
 */
#include "Core/Events/NotchSettingsObserver.h"

#include "Core/Settings/SettingsViewModel.h"
#include "Foundation/MainThread.h"

namespace larkspire {

NotchSettingsObserver::NotchSettingsObserver(SettingsViewModel& settings, Scheduler& scheduler,
    std::function<void(LarkspireLanguage)> onLanguageChanged, QObject* parent)
    : QObject(parent), settings_(settings), scheduler_(scheduler), onLanguageChanged_(std::move(onLanguageChanged))
{
    observeGeneralSettings();
}

void NotchSettingsObserver::observeGeneralSettings()
{
    subscriptions_.add(settings_.application().appLanguage.subscribe(this,
        [this](const LarkspireLanguage& language) {
            // The language is captured by value because the reference belongs to the publisher's
            // call, which may be over when the posted task runs.
            scheduler_.post(weakly(this, [this, language] {
                if (onLanguageChanged_) {
                    onLanguageChanged_(language);
                }
            }));
        },
        {.dropFirst = true}));
}

} // namespace larkspire
