/*
 * Builds the coding-agents feature and connects it to the notch. Construction makes the platform
 * services, icons, monitor and view model in the order they depend on each other, and publishes
 * the view model to the other services. The notch wiring then creates the event handler and routes
 * the view model's events to it. The wiring dereferences what construction stored, so construction
 * has to run first.
 */
#include "CodingAgentsFeatureModule.h"

#include "AgentSessionMonitor.h"
#include "CodingAgentIcons.h"
#include "CodingAgentsViewModel.h"
#include "NotchCodingAgentsEventsHandler.h"

#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/FeatureServices/MediaSettingsPageProperties.h"
#include "Platform/InactiveFileTreeWatching.h"
#include "Platform/InactiveInstalledApplications.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QDateTime>

namespace larkspire {

namespace {

// Milliseconds are divided as a double, so the fraction of a second survives.
AgentDate codingAgentsCurrentDate()
{
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

} // namespace

CodingAgentsFeatureModule::CodingAgentsFeatureModule(PlatformFactory makePlatform, Roots roots)
    : makePlatform_(std::move(makePlatform)), roots_(std::move(roots))
{
}

// Defined here, where the included headers make the held types complete, as unique_ptr needs in
// order to delete them.
CodingAgentsFeatureModule::~CodingAgentsFeatureModule() = default;

std::optional<FeatureSettingsPage> CodingAgentsFeatureModule::settingsPage() const
{
    // The properties callback captures the module and reads settings_ only when called, so the
    // module must outlive the page and construction must have filled settings_ by then.
    return FeatureSettingsPage {
        .titleKey = QStringLiteral("settings.section.codingAgents.title"),
        .page = QmlModuleImports::url(qmlModule(), QStringLiteral("Views/CodingAgentsSettingsView.qml")),
        .resetGroup = SettingsViewModel::ResetGroup::codingAgents,
        .properties = [this] { return MediaSettingsPageProperties::of(settings_); },
        .place = QString(),
        .windowModels = {},
    };
}

void CodingAgentsFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("codingAgentsViewModel"), [this](FeatureEnvironment& environment) {
        settings_ = environment.settings;
        defaults_ = &environment.defaults;
        // Under UI tests the real platform is made only when a test names at least one folder.
        if (makePlatform_ && (!environment.isRunningUITests || roots_.claude || roots_.codex)) {
            platform_ = makePlatform_();
        }
        // Covers both a platform that was not made and a factory that left this member null; the
        // dereferences below rely on it.
        if (!platform_.watching) {
            platform_.watching = std::make_unique<InactiveFileTreeWatching>();
        }
        if (!platform_.applications) {
            platform_.applications = std::make_unique<InactiveInstalledApplications>();
        }
        // The icons keep a reference to the applications, so platform_ must stay in place as long
        // as they do.
        icons_ = std::make_unique<CodingAgentIcons>(*platform_.applications);
        // Folders a test names are followed under UI tests too.
        if (environment.isRunningUITests && !roots_.claude && !roots_.codex) {
            monitor_ = std::make_unique<InactiveAgentSessionMonitor>();
        } else {
            monitor_ = std::make_unique<AgentSessionMonitor>(*platform_.watching,
                AgentSessionMonitor::Options {roots_.claude, roots_.codex, codingAgentsCurrentDate, 15});
        }
        viewModel_ = std::make_unique<CodingAgentsViewModel>(
            *monitor_, environment.scheduler, environment.notifications, codingAgentsCurrentDate, icons_.get());
        // A plain pointer is published; the module keeps ownership.
        environment.services.codingAgents = viewModel_.get();
    });
}

void CodingAgentsFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    wiring.add(NotchFeatureWiring::Phase::handlers, QStringLiteral("codingAgents"),
        [this](NotchEventCoordinator& coordinator) {
            handler_ = std::make_unique<NotchCodingAgentsEventsHandler>(
                coordinator.notchViewModel(), *viewModel_, *settings_, *defaults_);
        });
    wiring.add(NotchFeatureWiring::Phase::deferredRoutes, QStringLiteral("codingAgents"),
        [this](NotchEventCoordinator& coordinator) {
            // The route copies the handler's pointer when this callback runs, so the handlers
            // phase must have created it before, and it must not be replaced while the route is in
            // use. The second callback turns the present state into an event: one or more sessions
            // count as started, none as stopped.
            coordinator.routeDeferred(
                viewModel_->event, [handler = handler_.get()](CodingAgentEvent event) { handler->handle(event); },
                [this] {
                    handler_->handle(viewModel_ && !viewModel_->sessions().isEmpty() ? CodingAgentEvent::started
                                                                                     : CodingAgentEvent::stopped);
                });
        });
}

} // namespace larkspire
