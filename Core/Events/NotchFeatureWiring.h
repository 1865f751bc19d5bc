#pragma once

// The one place where each feature joins the notch: its events handler is
// created here, kept in NotchFeatureHandlers, and its publishers are routed to
// it through the coordinator (gated, deferred or ungated), together with its
// request handlers and candidate actions. A new feature adds its services to
// NotchFeatureServices, its handler to NotchFeatureHandlers and its lines to
// wireNotchFeatures(), in the coordinator's handler order.
//
// Built so far: the notch-size notices and the settings observer with the
// language notice (3 s, not scaled, shown during onboarding too).

#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Events/NotchSettingsObserver.h"
#include "Core/Events/NotchSystemEventsHandler.h"

#include <memory>

namespace larkspire {

class SettingsViewModel;

struct NotchFeatureServices {
    SettingsViewModel& settings;
    // The notch-size preview notices of the notch-notice feature.
    NotchSystemEventsHandler::NoticeFactory notchSizeNotice;
    // The notice shown when the in-app language changes.
    std::function<NotchContentPointer(LarkspireLanguage)> languageNotice;
};

struct NotchFeatureHandlers {
    std::unique_ptr<NotchSystemEventsHandler> systemHandler;
    std::unique_ptr<NotchSettingsObserver> settingsObserver;
};

NotchFeatureHandlers wireNotchFeatures(NotchEventCoordinator& coordinator, NotchFeatureServices services);

} // namespace larkspire
