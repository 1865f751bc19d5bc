/*
 * Declares the greeting feature's parts to the program's shared tables and builds its objects when
 * the registered callbacks run. Construction makes the settings and the view model, which the
 * monitor declaration and the wiring then dereference, so it has to run first. A greeting later
 * travels from the view model through the gated route to the handler.
 */
#include "GreetingFeatureModule.h"

#include "GreetingEventsHandler.h"
#include "GreetingNotchContent.h"
#include "GreetingSettingsStore.h"
#include "GreetingViewModel.h"

#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/FeatureServices/FeatureMonitorDeclaration.h"

namespace larkspire {

const ModuleID GreetingFeatureModule::smartModuleID {QStringLiteral("greeting")};
const SettingsViewModel::ResetGroup GreetingFeatureModule::resetGroup {QStringLiteral("greeting")};

// Constructor and destructor are defined here because the unique_ptr members need complete types,
// and the header only declares those classes.
GreetingFeatureModule::GreetingFeatureModule() = default;
GreetingFeatureModule::~GreetingFeatureModule() = default;

QVariantMap GreetingFeatureModule::defaultValues() const
{
    return GreetingSettingsStore::defaultValues();
}

QList<NotchContentPriority::Row> GreetingFeatureModule::priorityRows() const
{
    // GreetingNotchContent looks its rank up under this same key and gets 4 while the defaults are
    // untouched.
    return {{GreetingNotchContent::priorityKey, 4, QStringLiteral("settings.notch.priorities.row.greeting"),
        QStringLiteral("hand.wave"), QColor::fromRgba(0xFFFF9500)}};
}

std::optional<FeatureSettingsPage> GreetingFeatureModule::settingsPage() const
{
    return FeatureSettingsPage {
        .titleKey = QStringLiteral("settings.greeting.title"),
        .page = QUrl(QStringLiteral("qrc:/Larkspire/Tests/Greeting/Views/GreetingSettingsPage.qml")),
        .resetGroup = resetGroup,
        .properties = {},
        .place = QString(),
        .windowModels = {},
    };
}

void GreetingFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("greetingViewModel"), [this](FeatureEnvironment& environment) {
        settings_ = std::make_unique<GreetingSettingsStore>(environment.defaults);
        // The callback captures this module and reads settings_ when it runs, so the module must
        // outlive any reset.
        environment.settings->setReset(resetGroup, [this] { settings_->reset(); });
        viewModel_ = std::make_unique<GreetingViewModel>();
    });
}

void GreetingFeatureModule::declareMonitors(FeatureMonitors& monitors)
{
    // Both pointers are read right here, not in a later callback, so they must already be set.
    monitors.add(
        {.name = name(), .monitor = viewModel_.get(), .switches = {&settings_->isGreetingEnabled}, .runs = {}});
}

void GreetingFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    wiring.add(
        NotchFeatureWiring::Phase::handlers, QStringLiteral("greeting"), [this](NotchEventCoordinator& coordinator) {
            handler_ = std::make_unique<GreetingEventsHandler>(coordinator.notchViewModel(), *viewModel_, *settings_);
            // The action goes through greet(), so it follows the same route as other greetings and
            // does nothing while monitoring is stopped.
            coordinator.registerCandidateAction(
                smartModuleID, QStringLiteral("say_hello"), [this] { viewModel_->greet(QStringLiteral("again")); });
        });
    wiring.add(
        NotchFeatureWiring::Phase::routes, QStringLiteral("greeting"), [this](NotchEventCoordinator& coordinator) {
            // The raw pointer is copied when this phase runs: before the handlers phase it would
            // be null, and handler_ must stay in place as long as the route does.
            coordinator.routeGated(viewModel_->greeted,
                [handler = handler_.get()](const QString& name) { handler->handleGreeting(name); });
        });
}

} // namespace larkspire
