// Frame time of the expanded now-playing player while a track plays: its
// equaliser bars move every frame and its progress bar and times advance each
// second, rendered offscreen with Qt Quick's software renderer. The player
// reads the program's view model, fed a playing track by a fake source.

#include "Features/NowPlaying/DrivenNowPlaying.h"
#include "Foundation/EventLoopScheduler.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/InMemoryUserDefaults.h"

#include "FrameTimes.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <benchmark/benchmark.h>

#include <memory>

namespace larkspire {
namespace {

using bench::FrameTimes;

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
    QQmlComponent component(&engine,
        QmlModuleImports::url(
            QStringLiteral("Larkspire.Features.NowPlaying"), QStringLiteral("Views/NowPlayingExpandedNotchView.qml")));
    std::unique_ptr<QObject> root(component.isReady()
            ? component.createWithInitialProperties(
                  {{QStringLiteral("viewModel"), QVariant::fromValue(&nowPlaying.viewModel)}})
            : nullptr);
    auto* item = qobject_cast<QQuickItem*>(root.get());
    if (item == nullptr) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    QQuickWindow window;
    window.setColor(Qt::black);
    window.resize(390, 198);
    item->setParentItem(window.contentItem());
    item->setSize(QSizeF(390, 198));
    window.show();

    // Warm: the views are made, the glyphs cached and the first second has ticked.
    FrameTimes warmUp;
    bench::renderFor(window, 1.5, warmUp);
    FrameTimes frames;
    for (auto _ : state) {
        bench::renderFor(window, 3.0, frames);
    }
    state.counters["median_frame_ms"] = bench::median(frames.wall);
    state.counters["worst_frame_ms"] = bench::worst(frames.wall);
    state.counters["worst_frame_cpu_ms"] = bench::worst(frames.cpu);
    state.counters["frames"] = static_cast<double>(frames.wall.size());
}
BENCHMARK(BM_ExpandedPlayerPlayingFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace larkspire
