#include "SmartFeatureModule.h"

#include "CandidateEventBridge.h"

#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Platform/UserDefaults.h"

namespace larkspire {

SmartFeatureModule::SmartFeatureModule() = default;
SmartFeatureModule::~SmartFeatureModule() = default;

void SmartFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("smartCandidates"), [this](FeatureEnvironment& environment) {
        if (!environment.notchViewModel || !environment.priorityEngine) {
            return;
        }
        bridge_ = std::make_unique<CandidateEventBridge>(CandidateEventBridge::Dependencies {
            .notchViewModel = environment.notchViewModel(),
            .priorityEngine = *environment.priorityEngine,
            .scheduler = environment.scheduler,
            .notifications = &environment.notifications,
            .localDataStore = environment.localDataStore ? environment.localDataStore() : nullptr,
        });
        UserDefaults& defaults = environment.defaults;
        bridge_->isHomeAvailable
            = [&defaults] { return defaults.boolValue(QStringLiteral("settings.homePage.liveActivity")); };
        environment.services.candidates = bridge_.get();
    });
}

void SmartFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    wiring.add(NotchFeatureWiring::Phase::handlers, QStringLiteral("smartCandidates"),
        [this](NotchEventCoordinator& coordinator) {
            if (!bridge_) {
                return;
            }
            bridge_->onAction = [&coordinator](const CandidateEvent& event, const CandidateAction& action) {
                coordinator.handleCandidateAction(action.id, event);
            };
        });
}

} // namespace larkspire
