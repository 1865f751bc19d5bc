// The power notices' road to the notch, timed per change: one UPower property
// change of the display device (its map applied as the monitor applies it)
// through the power service, the view model's rules and the events handler
// to the low-battery command sent. The level goes back above the threshold
// outside the timed part. Reports the median and the 99th percentile.

#include "App/AppContainer.h"
#include "Core/Notch/NotchViewModel.h"
#include "Features/Power/BatterySettingsStore.h"
#include "Features/Power/BatterySound.h"
#include "Features/Power/PowerFeatureModule.h"
#include "Features/Power/PowerService.h"
#include "Features/Power/PowerViewModel.h"
#include "Platform/Linux/UPowerPowerState.h"
#include "tests/Support/InMemoryUserDefaults.h"

#include "Percentiles.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace larkspire {
namespace {

using Clock = std::chrono::steady_clock;

class SilentBatterySound final : public BatterySound {
public:
    void play(Name) override { }
};

void BM_UPowerChangeToPowerCommand(benchmark::State& state)
{
    testing::InMemoryUserDefaults defaults;
    FeatureModuleList modules;
    modules.push_back(std::make_unique<PowerFeatureModule>(
        [] { return PowerPlatformServices::inactive(); }, std::make_shared<SilentBatterySound>()));
    AppContainer container(defaults, true, std::nullopt, std::move(modules));
    container.notchEventCoordinator();
    auto& power = dynamic_cast<PowerFeatureModule&>(*container.features().modules().front());
    power.settings()->lowBatterySound.set(false);
    PowerService& service = *power.powerService();
    int events = 0;
    const Subscription counting = power.viewModel()->event.subscribe(
        &service, [&events](const std::optional<PowerEvent>& event) { events += event ? 1 : 0; });

    UPowerPowerState upower;
    upower.applyManager({{QStringLiteral("OnBattery"), true}});
    upower.applyDevice({{QStringLiteral("IsPresent"), true}, {QStringLiteral("State"), uint(2)}});
    const QVariantMap above {{QStringLiteral("Percentage"), 21.0}};
    const QVariantMap below {{QStringLiteral("Percentage"), 20.0}};
    std::vector<double> samples;
    for (auto _ : state) {
        state.PauseTiming();
        upower.applyDevice(above);
        service.updatePowerState(upower.reading());
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const auto start = Clock::now();
        if (upower.applyDevice(below)) {
            service.updatePowerState(upower.reading());
        }
        const auto end = Clock::now();
        samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    state.counters["events"] = events;
    bench::reportPercentiles(state, samples);
}
BENCHMARK(BM_UPowerChangeToPowerCommand)->Iterations(2000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace larkspire
