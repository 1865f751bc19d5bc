#pragma once

// The revenue and traffic integrations: the one revenue view model (its
// 30-second loop is a monitor that runs from launch), the revenue home page,
// the revenue suggestion it offers the Smart bridge, and its share of the
// local data controller's clearing and reset. Keys live in the keyring under
// "com.tamberlowen.Larkspire.integrations".

#include "Core/FeatureServices/FeatureModule.h"
#include "Core/Keychain/KeychainQueue.h"
#include "Core/Keychain/LocalKeychain.h"
#include "Platform/SleepCountingTimer.h"

#include <functional>
#include <memory>

namespace larkspire {

struct FeatureEnvironment;
class RevenueViewModel;
class TrafficViewModel;

class IntegrationsFeatureModule final : public FeatureModule {
public:
    static constexpr const char* keychainService = "com.tamberlowen.Larkspire.integrations";

    // `online` tells whether the computer has a working internet connection.
    // `makeTrafficLoopTimer` gives the clock the traffic loop waits on (none: its waits never end).
    explicit IntegrationsFeatureModule(
        std::function<bool()> online, std::function<std::unique_ptr<SleepCountingTimer>()> makeTrafficLoopTimer = {});
    ~IntegrationsFeatureModule() override;

    QString name() const override { return QStringLiteral("Integrations"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.Integrations"); }
    std::optional<FeatureHomePage> homePage() const override;
    QList<FeatureHomePage> homePages() const override;

    void declareConstruction(FeatureConstruction& construction) override;
    void declareMonitors(FeatureMonitors& monitors) override;

    RevenueViewModel* revenueViewModel() const { return revenue_.get(); }
    TrafficViewModel* trafficViewModel() const { return traffic_.get(); }

private:
    void build(FeatureEnvironment& environment);
    void buildTraffic(FeatureEnvironment& environment);

    std::function<bool()> online_;
    std::unique_ptr<LocalKeychain> keychain_;
    // Gone before the keychain it asks, once its questions are answered.
    std::unique_ptr<KeychainQueue> keychainQueue_;
    std::unique_ptr<RevenueViewModel> revenue_;
    std::function<std::unique_ptr<SleepCountingTimer>()> makeTrafficLoopTimer_;
    std::unique_ptr<SleepCountingTimer> trafficLoopTimer_;
    std::unique_ptr<TrafficViewModel> traffic_;
};

} // namespace larkspire
