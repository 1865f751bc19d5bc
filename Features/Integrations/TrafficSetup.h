#pragma once

// How the integrations' module makes the traffic view model: Plausible on the
// service's documented API host (a build setting, not a user's) and Umami on
// the host the user enters, each with a client of its own and its key asked
// of the keyring's queue on every call; the history in the local database (the
// file where the database did not open); every outcome turned into the
// traffic suggestion or its removal.

#include "TrafficViewModel.h"

#include <functional>
#include <memory>

namespace larkspire {

class CandidateSink;
struct FeatureEnvironment;

class TrafficSetup {
public:
    static QString plausibleHost();
    static TrafficViewModel::Providers providers(KeychainQueue& keychain, UserDefaults& defaults);
    static std::unique_ptr<TrafficViewModel> viewModel(FeatureEnvironment& environment, KeychainQueue& keychain,
        SleepCountingTimer& loopTimer, std::function<bool()> online);
    // The suggestion for an outcome, or the traffic candidate's removal.
    static void suggest(CandidateSink& candidates, const QString& providerID,
        const std::optional<TrafficSnapshot>& snapshot, const QList<DailyTraffic>& history, const QDateTime& now);
};

} // namespace larkspire
