// The HUD's two roads to the notch, timed per event: a media-key press to the
// "hud.system" command sent (over a sound server mirrored in memory, so its
// round trip is left out), and a volume change another program made to the
// same command. Then the sound server's own round trip, apart: a write by one
// PulseAudio client until a second client sees it, on a daemon of the
// benchmark's own. Each reports the median and the 99th percentile.

#include "App/AppContainer.h"
#include "Core/Notch/NotchViewModel.h"
#include "Features/HUD/HUDFeatureModule.h"
#include "Features/HUD/HardwareHUDMonitor.h"
#include "Platform/Linux/PulseAudioOutputControl.h"
#include "tests/Features/HUD/HudTestPlatform.h"
#include "tests/Support/InMemoryUserDefaults.h"
#include "tests/Support/PulseAudioServer.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>

#include "Percentiles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace larkspire {
namespace {

using Clock = std::chrono::steady_clock;

using bench::reportPercentiles;

// The composition root with the HUD over in-memory platform services.
struct HudScene {
    HudScene()
    {
        FeatureModuleList modules;
        modules.push_back(std::make_unique<HUDFeatureModule>([this](bool) { return platform.make(); }));
        container = std::make_unique<AppContainer>(defaults, true, std::nullopt, std::move(modules));
        container->notchEventCoordinator();
        hud = dynamic_cast<HUDFeatureModule*>(container->features().modules().front().get());
        hud->monitor()->startMonitoring();
    }

    // Lets the engine play what was queued, outside the timed part.
    static void settle() { QCoreApplication::processEvents(); }

    testing::InMemoryUserDefaults defaults;
    testing::HudTestPlatform platform;
    std::unique_ptr<AppContainer> container;
    HUDFeatureModule* hud = nullptr;
};

void BM_KeyPressToHudCommand(benchmark::State& state)
{
    HudScene scene;
    std::vector<double> samples;
    bool up = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        scene.platform.keys->press(up ? MediaKey::volumeUp : MediaKey::volumeDown);
        const auto end = Clock::now();
        up = !up;
        samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        state.PauseTiming();
        scene.settle();
        state.ResumeTiming();
    }
    reportPercentiles(state, samples);
}
BENCHMARK(BM_KeyPressToHudCommand)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_VolumeChangeObservedToHudCommand(benchmark::State& state)
{
    HudScene scene;
    std::vector<double> samples;
    int level = 10;
    for (auto _ : state) {
        level = level == 10 ? 20 : 10;
        const auto start = Clock::now();
        scene.platform.audio->changeFromOutside(level / 100.0);
        const auto end = Clock::now();
        samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        state.PauseTiming();
        scene.settle();
        state.ResumeTiming();
    }
    reportPercentiles(state, samples);
}
BENCHMARK(BM_VolumeChangeObservedToHudCommand)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_SoundServerRoundTrip(benchmark::State& state)
{
    testing::PulseAudioServer server;
    if (!server.isRunning()) {
        state.SkipWithError("pulseaudio did not start");
        return;
    }
    server.pointAtIt();
    PulseAudioOutputControl writer;
    PulseAudioOutputControl reader;
    if (!QTest::qWaitFor([&] { return writer.state().hasOutput && reader.state().hasOutput; }, 10000)) {
        state.SkipWithError("no output");
        return;
    }
    std::vector<double> samples;
    double volume = 0.3;
    for (auto _ : state) {
        volume = volume == 0.3 ? 0.6 : 0.3;
        const auto start = Clock::now();
        writer.setVolume(volume);
        while (std::abs(reader.state().volume - volume) > 0.001) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        const auto end = Clock::now();
        samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    reportPercentiles(state, samples);
}
BENCHMARK(BM_SoundServerRoundTrip)->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace larkspire
