/*
 * Builds the revenue and traffic view models and connects them to the rest of the application. One
 * construction step, build(), makes both on a shared keychain queue, revenue first. The home pages
 * look the models up when they are shown, whereas the monitor declarations take the pointers at
 * once and so need construction to have run. Revenue captures flow out through onUpdate to the
 * suggestion candidates, and requests to clear or reset local data come back in through the
 * callbacks set on the environment's services.
 */
#include "IntegrationsFeatureModule.h"

#include "IntegrationSuggestions.h"
#include "RevenueViewModel.h"
#include "TrafficSetup.h"

#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/FeatureServices/FeatureMonitorDeclaration.h"
#include "Platform/InactiveSleepCountingTimer.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <stdexcept>

namespace larkspire {

IntegrationsFeatureModule::IntegrationsFeatureModule(
    std::function<bool()> online, std::function<std::unique_ptr<SleepCountingTimer>()> makeTrafficLoopTimer)
    : online_(std::move(online)), makeTrafficLoopTimer_(std::move(makeTrafficLoopTimer))
{
}

IntegrationsFeatureModule::~IntegrationsFeatureModule() = default;

std::optional<FeatureHomePage> IntegrationsFeatureModule::homePage() const
{
    // The closure reads revenue_ when the view is asked for, so the page can be declared before
    // build() has filled it.
    return FeatureHomePage {QStringLiteral("revenue"), [this] {
                                return NotchViewDescription {
                                    QmlModuleImports::url(qmlModule(), QStringLiteral("Views/RevenueView.qml")),
                                    revenue_.get(), {{QStringLiteral("providerName"), QStringLiteral("Dodo")}}};
                            }};
}

QList<FeatureHomePage> IntegrationsFeatureModule::homePages() const
{
    // homePage() returns a page on its one path, so it can be dereferenced unchecked here; a
    // version that may return none needs a test first.
    return {*homePage(), FeatureHomePage {QStringLiteral("traffic"), [this] {
                                              return NotchViewDescription {QmlModuleImports::url(qmlModule(),
                                                                               QStringLiteral("Views/TrafficView.qml")),
                                                  traffic_.get(), {}};
                                          }}};
}

void IntegrationsFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    // One step covers both models, because build() ends by calling buildTraffic().
    construction.add(
        QStringLiteral("revenueViewModel"), [this](FeatureEnvironment& environment) { build(environment); });
}

// Unlike the page closures, these declarations copy the raw pointers now: before build() both
// would be null.
void IntegrationsFeatureModule::declareMonitors(FeatureMonitors& monitors)
{
    // The loop runs from launch; its refreshes end at their guards while nothing is connected.
    monitors.add(
        {.name = QStringLiteral("Revenue"), .monitor = revenue_.get(), .switches = {}, .runs = [] { return true; }});
    monitors.add(
        {.name = QStringLiteral("Traffic"), .monitor = traffic_.get(), .switches = {}, .runs = [] { return true; }});
}

void IntegrationsFeatureModule::build(FeatureEnvironment& environment)
{
    // The order is fixed: the queue is made from the keychain, and both view models are made from
    // the queue.
    keychain_ = std::make_unique<LocalKeychain>(QString::fromLatin1(keychainService), *environment.keychain);
    keychainQueue_ = std::make_unique<KeychainQueue>(*keychain_, QStringLiteral("com.larkspire.integrations.keychain"));
    revenue_ = std::make_unique<RevenueViewModel>(RevenueViewModel::Dependencies {
        .providers = {},
        .keychain = *keychainQueue_,
        .defaults = environment.defaults,
        .dataStore = environment.localDataStore ? environment.localDataStore() : nullptr,
        .historyFile = {},
        .online = online_,
        .scheduler = environment.scheduler,
        .calendar = CalendarDays(),
    });
    // The callback outlives this call, so it keeps pointers into the environment, which must live
    // as long as the view model reports updates.
    FeatureServiceRegistry* services = &environment.services;
    Scheduler* scheduler = &environment.scheduler;
    revenue_->onUpdate
        = [services, scheduler](const std::optional<RevenueSnapshot>& snapshot, const QList<DailyRevenue>& history) {
              // Looked up at every update, so candidates that are set after construction are still
              // found.
              if (!services->candidates) {
                  return;
              }
              // Test-mode captures never become suggestions.
              const std::optional<CandidateEvent> candidate = snapshot && !snapshot->providerID.endsWith(u".test")
                  ? IntegrationSuggestions::revenueCandidate(*snapshot, history, scheduler->wallNow(), CalendarDays())
                  : std::nullopt;
              // No candidate withdraws the standing one: a missing snapshot, a provider id such as
              // "x.test" or a capture with nothing to suggest each end in remove(), so an old
              // suggestion does not linger.
              if (candidate) {
                  services->candidates->submit(*candidate);
              } else {
                  services->candidates->remove(ModuleID::revenue);
              }
          };
    // The two callbacks below hold a plain pointer and own nothing, so they may run only while
    // this module keeps the model. They turn its false return into an exception, which is how the
    // caller learns of a failure.
    RevenueViewModel* revenue = revenue_.get();
    environment.services.localData.clearRevenueHistory = [revenue] {
        if (!revenue->clearHistory()) {
            throw std::runtime_error("Could not delete the revenue history file");
        }
    };
    environment.services.localData.resetRevenue = [revenue] {
        if (!revenue->resetLocalState()) {
            throw std::runtime_error("Could not delete the revenue history file");
        }
    };
    buildTraffic(environment);
}

void IntegrationsFeatureModule::buildTraffic(FeatureEnvironment& environment)
{
    // A missing factory and a factory that returns null both lead to the inactive timer, so the
    // dereference below holds. The member owns the timer and is declared before traffic_, so it is
    // destroyed after the model that uses it.
    trafficLoopTimer_ = makeTrafficLoopTimer_ ? makeTrafficLoopTimer_() : nullptr;
    if (!trafficLoopTimer_) {
        trafficLoopTimer_ = std::make_unique<InactiveSleepCountingTimer>();
    }
    traffic_ = TrafficSetup::viewModel(environment, *keychainQueue_, *trafficLoopTimer_, online_);
}

} // namespace larkspire
