/*
 * Builds the traffic view model and connects it to the rest of the program. The providers get
 * closures instead of values, so keys, settings and the time are looked up when a provider asks
 * for them. The model's outcomes flow through onUpdate to suggest, and the local data service gets
 * two callbacks into the model. The closures hold plain references and pointers, so the keychain,
 * defaults, scheduler and service registry must outlive the model.
 */
#include "TrafficSetup.h"

#include "IntegrationSuggestions.h"
#include "ProviderHttpClient.h"
#include "TrafficProviders.h"

#include "Core/Events/CandidateSink.h"
#include "Core/FeatureServices/FeatureEnvironment.h"
#include "Core/Keychain/KeychainQueue.h"
#include "Platform/UserDefaults.h"

namespace larkspire {

QString TrafficSetup::plausibleHost()
{
    return QStringLiteral(LARKSPIRE_PLAUSIBLE_HOST);
}

TrafficViewModel::Providers TrafficSetup::providers(KeychainQueue& keychain, UserDefaults& defaults)
{
    const auto key = [&keychain](const QString& account) { return keychainCredential(keychain, account); };
    // Gives a reader for one setting, not its value, so a site or host entered later reaches the
    // provider without building it again. An unset key gives nullopt, a stored empty text an empty
    // string. The name is kept as a pointer and must outlive the reader.
    const auto setting = [&defaults](const char* name) {
        return [&defaults, name]() -> std::optional<QString> {
            const QVariant value = defaults.value(QLatin1String(name));
            return value.isValid() ? std::optional(value.toString()) : std::nullopt;
        };
    };
    const auto clock = [] { return QDateTime::currentDateTimeUtc(); };
    // The order matters: the view model falls back to the front provider when the stored choice
    // names none of them.
    TrafficViewModel::Providers list;
    list.push_back(std::make_unique<PlausibleTrafficProvider>(std::make_unique<ProviderHttpClient>(), plausibleHost(),
        CalendarDays(), clock, key(QStringLiteral("plausible")), setting(TrafficViewModel::plausibleSiteKey)));
    list.push_back(std::make_unique<UmamiTrafficProvider>(std::make_unique<ProviderHttpClient>(), CalendarDays(), clock,
        key(QStringLiteral("umami")), setting(TrafficViewModel::umamiWebsiteKey),
        setting(TrafficViewModel::umamiHostKey)));
    return list;
}

std::unique_ptr<TrafficViewModel> TrafficSetup::viewModel(FeatureEnvironment& environment, KeychainQueue& keychain,
    SleepCountingTimer& loopTimer, std::function<bool()> online)
{
    Scheduler* scheduler = &environment.scheduler;
    auto model = std::make_unique<TrafficViewModel>(TrafficViewModel::Dependencies {
        .providers = providers(keychain, environment.defaults),
        .keychain = keychain,
        .defaults = environment.defaults,
        .history = TrafficHistoryStore({}, environment.localDataStore ? environment.localDataStore() : nullptr,
            [scheduler] { return scheduler->wallNow(); }),
        .online = std::move(online),
        .loopTimer = loopTimer,
        .now = [scheduler] { return scheduler->wallNow(); },
    });
    FeatureServiceRegistry* services = &environment.services;
    model->onUpdate = [services, scheduler](const QString& providerID, const std::optional<TrafficSnapshot>& snapshot,
                          const QList<DailyTraffic>& history) {
        if (services->candidates) {
            suggest(*services->candidates, providerID, snapshot, history, scheduler->wallNow());
        }
    };
    TrafficViewModel* traffic = model.get();
    // Both callbacks hold the bare model pointer, so they may be called only while the returned
    // model lives.
    environment.services.localData.clearTrafficHistory = [traffic] { traffic->clearHistory(); };
    environment.services.localData.resetTraffic = [traffic] { traffic->resetLocalState(); };
    return model;
}

void TrafficSetup::suggest(CandidateSink& candidates, const QString& providerID,
    const std::optional<TrafficSnapshot>& snapshot, const QList<DailyTraffic>& history, const QDateTime& now)
{
    // Without a snapshot, as after a failure or while offline, there is no candidate, and the
    // removal below withdraws an earlier suggestion.
    const std::optional<CandidateEvent> candidate = snapshot
        ? IntegrationSuggestions::trafficCandidate(*snapshot, providerID, history, now, CalendarDays())
        : std::nullopt;
    if (candidate) {
        candidates.submit(*candidate);
    } else {
        candidates.remove(ModuleID::traffic);
    }
}

} // namespace larkspire
