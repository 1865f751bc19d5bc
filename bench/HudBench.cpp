// The HUD's two roads to the notch, timed per event: a media-key press to the
// "hud.system" command sent (over a sound server mirrored in memory, so its
// round trip is left out, and with the feedback sound played from the sound
// module), for the first press of a session and for later presses, and a
// volume change another program made to the same command. Then the sound
// server's own round trip, apart: a write by one PulseAudio client until a
// second client sees it, on a daemon of the benchmark's own. Each reports the
// median and the 99th percentile.
//
// A first press happens once per process, so each of its samples is a new
// process of this program, started with LARKSPIRE_BENCH_FIRST_PRESS naming the
// file it writes its one figure to.

#include "App/AppContainer.h"
#include "Core/Notch/NotchViewModel.h"
#include "Features/HUD/HUDFeatureModule.h"
#include "Features/HUD/HardwareHUDMonitor.h"
#include "Platform/Linux/OnDemandAudioOutputControl.h"
#include "Platform/Linux/OnDemandSoundFilePlayback.h"
#include "tests/Features/HUD/HudTestPlatform.h"
#include "tests/Support/InMemoryUserDefaults.h"
#include "tests/Support/PulseAudioServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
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

const char* const firstPressVariable = "LARKSPIRE_BENCH_FIRST_PRESS";

// The composition root with the HUD over in-memory platform services, and the
// feedback sound from the sound module beside the benchmark's build.
struct HudScene {
    HudScene()
    {
        FeatureModuleList modules;
        modules.push_back(std::make_unique<HUDFeatureModule>([this](bool) {
            auto playback = std::make_unique<OnDemandSoundFilePlayback>(QStringLiteral(LARKSPIRE_SOUND_MODULE));
            sound = playback.get();
            return platform.make(1000, std::move(playback));
        }));
        container = std::make_unique<AppContainer>(defaults, true, std::nullopt, std::move(modules));
        container->notchEventCoordinator();
        hud = dynamic_cast<HUDFeatureModule*>(container->features().modules().front().get());
        hud->monitor()->startMonitoring();
    }

    // Lets the engine play what was queued, outside the timed part.
    static void settle() { QCoreApplication::processEvents(); }

    testing::InMemoryUserDefaults defaults;
    testing::HudTestPlatform platform;
    OnDemandSoundFilePlayback* sound = nullptr;
    std::unique_ptr<AppContainer> container;
    HUDFeatureModule* hud = nullptr;
};

// One process's first press, written to the file the parent named.
void BM_FirstKeyPressOfThisProcess(benchmark::State& state)
{
    HudScene scene;
    // The session has started and is idle when the key comes.
    QTest::qWait(200);
    double microseconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        scene.platform.keys->press(MediaKey::volumeUp);
        microseconds = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
    QFile out(qEnvironmentVariable(firstPressVariable));
    if (!out.open(QIODevice::WriteOnly) || out.write(QByteArray::number(microseconds)) <= 0) {
        state.SkipWithError("the figure could not be written");
    }
    // The sound's module, loaded after the press, before the scene goes.
    scene.sound->canPlaySounds();
}
// Only in the processes the first-press benchmark starts.
[[maybe_unused]] const auto* firstPressOfThisProcess = qEnvironmentVariableIsSet(firstPressVariable)
    ? benchmark::RegisterBenchmark("BM_FirstKeyPressOfThisProcess", BM_FirstKeyPressOfThisProcess)
          ->Iterations(1)
          ->Unit(benchmark::kMicrosecond)
    : nullptr;

void BM_FirstKeyPressOfASessionToHudCommand(benchmark::State& state)
{
    std::vector<double> samples;
    const QTemporaryDir folder;
    for (auto _ : state) {
        const QString figure = folder.filePath(QString::number(samples.size()));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(firstPressVariable), figure);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.setStandardOutputFile(QProcess::nullDevice());
        // Its name carries its iteration count ("/iterations:1").
        child.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--benchmark_filter=^BM_FirstKeyPressOfThisProcess/")});
        QFile result(figure);
        if (!child.waitForFinished(60000) || child.exitCode() != 0 || !result.open(QIODevice::ReadOnly)) {
            state.SkipWithError("a first-press process failed");
            return;
        }
        samples.push_back(result.readAll().toDouble());
    }
    reportPercentiles(state, samples);
}
BENCHMARK(BM_FirstKeyPressOfASessionToHudCommand)->Iterations(21)->Unit(benchmark::kMillisecond);

void BM_LaterKeyPressToHudCommand(benchmark::State& state)
{
    HudScene scene;
    // The module is loaded by the first press; these are the presses after it.
    scene.platform.keys->press(MediaKey::volumeUp);
    scene.sound->canPlaySounds();
    scene.settle();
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
BENCHMARK(BM_LaterKeyPressToHudCommand)->Iterations(2000)->Unit(benchmark::kMicrosecond);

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
    OnDemandAudioOutputControl writer {QStringLiteral(LARKSPIRE_SOUND_SERVER_MODULE)};
    OnDemandAudioOutputControl reader {QStringLiteral(LARKSPIRE_SOUND_SERVER_MODULE)};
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
