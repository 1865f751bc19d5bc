// Frame time of the expanded now-playing player while a track plays: its
// equaliser bars move every frame and its progress bar and times advance each
// second, rendered offscreen with Qt Quick's software renderer. The player
// reads the program's view model, fed a playing track by a fake source.

#include "Features/NowPlaying/DrivenNowPlaying.h"
#include "Foundation/EventLoopScheduler.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/InMemoryUserDefaults.h"

#include "FrameTimes.h"
#include "ModuleViewWindow.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <benchmark/benchmark.h>

namespace larkspire {
namespace {

using bench::FrameTimes;
using bench::ModuleViewWindow;

void BM_ExpandedPlayerPlayingFrame(benchmark::State& state)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    EventLoopScheduler scheduler;
    testing::InMemoryUserDefaults defaults;
    testing::DrivenNowPlaying nowPlaying(defaults, scheduler);
    NowPlayingSnapshot track;
    track.title = QStringLiteral("A title long enough to scroll along its line in the expanded player");
    track.artist = QStringLiteral("The Benchmark Ensemble");
    track.duration = 240;
    track.elapsedTime = 30;
    track.playbackRate = 1;
    track.refreshedAt = scheduler.now();
    nowPlaying.source.report(track);

    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    ModuleViewWindow shown(engine, QStringLiteral("Larkspire.Features.NowPlaying"),
        QStringLiteral("Views/NowPlayingExpandedNotchView.qml"),
        {{QStringLiteral("viewModel"), QVariant::fromValue(&nowPlaying.viewModel)}}, {390, 198});
    if (!shown.isMade()) {
        state.SkipWithError(qPrintable(shown.error()));
        return;
    }

    // Warm: the views are made, the glyphs cached and the first second has ticked.
    FrameTimes warmUp;
    bench::renderFor(shown.window(), 1.5, warmUp);
    FrameTimes frames;
    for (auto _ : state) {
        bench::renderFor(shown.window(), 3.0, frames);
    }
    state.counters["median_frame_ms"] = bench::median(frames.wall);
    state.counters["worst_frame_ms"] = bench::worst(frames.wall);
    state.counters["worst_frame_cpu_ms"] = bench::worst(frames.cpu);
    state.counters["frames"] = static_cast<double>(frames.wall.size());
}
BENCHMARK(BM_ExpandedPlayerPlayingFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace larkspire
