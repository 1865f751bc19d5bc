#pragma once

// The weather feature: the one weather view model (the shell's weather
// slot, whose refresh loop runs while the weather page is enabled), the
// weather home page, and the weather suggestion it offers the Smart bridge
// while "settings.weather.showInNotch" is on.

#include "Core/FeatureServices/FeatureModule.h"
#include "Core/Networking/NetworkAccessOnFirstUse.h"
#include "Core/Smart/CandidateEvent.h"
#include "Platform/DesktopWorkspace.h"
#include "Platform/SleepCountingTimer.h"

#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

struct FeatureEnvironment;
struct WeatherSnapshot;
class WeatherViewModel;

// What the feature asks of the platform; an empty entry is its inactive twin.
struct WeatherPlatform {
    std::unique_ptr<SleepCountingTimer> loopTimer;
    std::unique_ptr<DesktopWorkspace> workspace;
};

class WeatherFeatureModule final : public FeatureModule {
public:
    explicit WeatherFeatureModule(std::function<WeatherPlatform()> makePlatform);
    ~WeatherFeatureModule() override;

    QString name() const override { return QStringLiteral("Weather"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.Weather"); }
    QVariantMap defaultValues() const override;
    std::optional<FeatureHomePage> homePage() const override;

    void declareConstruction(FeatureConstruction& construction) override;

    WeatherViewModel* viewModel() const { return viewModel_.get(); }

    // The suggestion for a snapshot: its temperature and city, its condition, until it expires.
    static CandidateEvent candidate(const WeatherSnapshot& snapshot, const QDateTime& now);

private:
    void build(FeatureEnvironment& environment);

    std::function<WeatherPlatform()> makePlatform_;
    WeatherPlatform platform_;
    NetworkAccessOnFirstUse network_;
    std::unique_ptr<WeatherViewModel> viewModel_;
};

} // namespace larkspire
