#pragma once

// How each feature joins the notch. A feature module declares, by name, the
// steps that create its events handler, route its publishers to it through the
// coordinator (gated, deferred or ungated), set its request handlers and
// register its candidate actions:
//
//   void GreetingFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
//   {
//       wiring.add(NotchFeatureWiring::Phase::handlers, u"greeting"_s, [this](NotchEventCoordinator& c) { ... });
//       wiring.add(NotchFeatureWiring::Phase::routes, u"greeting"_s, [this](NotchEventCoordinator& c) {
//           c.routeGated(viewModel_->greeted, [this](const QString& name) { handler_->greet(name); });
//       });
//   }
//
// wireNotchFeatures() runs the phases one after the other, each in the
// coordinator's order for it (order()): every handler is created before the
// first route, the settings observations follow the routes, the deferred
// routes come after them and the further observations last. A name the order
// does not list runs at the end of its phase. Objects a step creates belong to
// its feature and must outlive the coordinator.
//
// The shell's own steps: the notch-size notices ("system" handler and
// "notchSize" route) and the settings observer with the language notice
// ("general" settings observation; 3 s, not scaled, shown during onboarding too).

#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Events/NotchSettingsObserver.h"
#include "Core/Events/NotchSystemEventsHandler.h"
#include "Core/FeatureServices/NamedSteps.h"

#include <array>
#include <memory>

namespace larkspire {

class SettingsViewModel;

class NotchFeatureWiring {
public:
    enum class Phase { handlers, routes, settingsObservations, deferredRoutes, observations };
    static constexpr std::array phases {
        Phase::handlers, Phase::routes, Phase::settingsObservations, Phase::deferredRoutes, Phase::observations};

    using Step = NamedSteps<NotchEventCoordinator&>::Step;

    void add(Phase phase, QString name, Step step);
    // The coordinator's order of the named steps of one phase.
    static const QStringList& order(Phase phase);
    // The names of a phase's steps in the order they run.
    QStringList namesInOrder(Phase phase) const;
    void run(NotchEventCoordinator& coordinator) const;

private:
    std::array<NamedSteps<NotchEventCoordinator&>, phases.size()> steps_;
};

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

// Adds the shell's own steps to the features' and runs them all.
NotchFeatureHandlers wireNotchFeatures(
    NotchEventCoordinator& coordinator, NotchFeatureServices services, NotchFeatureWiring features = {});

} // namespace larkspire
