#include "Core/Events/NotchFeatureWiring.h"

#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"

#include <QPointer>

namespace larkspire {

NotchFeatureHandlers wireNotchFeatures(NotchEventCoordinator& coordinator, NotchFeatureServices services)
{
    NotchFeatureHandlers handlers;
    SettingsViewModel& settings = services.settings;

    // Notch-size notices: previews while the size settings change.
    handlers.systemHandler = std::make_unique<NotchSystemEventsHandler>(
        coordinator.notchViewModel(), settings, std::move(services.notchSizeNotice));
    coordinator.routeGated(settings.application().notchSizeEvent,
        [handler = handlers.systemHandler.get(), &settings](const NotchSizeEvent& event) {
            if (settings.application().isNotchSizeTemporaryActivityEnabled.value()) {
                handler->handleNotchSize(event);
            }
        });

    // The settings observer, created after every handler it calls into.
    constexpr double languageNoticeDuration = 3;
    handlers.settingsObserver = std::make_unique<NotchSettingsObserver>(settings, coordinator.scheduler(),
        [guard = QPointer(&coordinator), makeNotice = std::move(services.languageNotice)](LarkspireLanguage language) {
            NotchEventCoordinator* owner = guard.data();
            if (!owner || !makeNotice) {
                return;
            }
            if (auto notice = makeNotice(language)) {
                owner->notchViewModel().send(
                    NotchState::showTemporaryNotification(std::move(notice), languageNoticeDuration));
            }
        });

    return handlers;
}

} // namespace larkspire
