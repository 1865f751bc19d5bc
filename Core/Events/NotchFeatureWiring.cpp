#include "Core/Events/NotchFeatureWiring.h"

#include "Core/Settings/SettingsViewModel.h"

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

    return handlers;
}

} // namespace larkspire
