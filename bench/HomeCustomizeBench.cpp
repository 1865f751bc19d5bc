// The processor share of customise mode at rest: all fourteen home pages shown,
// each tile wiggling on its 30-per-second timeline, in a window that Qt Quick's
// software renderer draws whenever a tile moved, for five seconds of the event
// loop. Reports the process's CPU time as a percentage of one core.

#include "Core/Settings/HomePageSettingsStore.h"
#include "Features/HomePage/HomeCustomizeModel.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/InMemoryUserDefaults.h"

#include "EventLoopCpuTime.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <benchmark/benchmark.h>

#include <memory>

namespace larkspire {
namespace {

void BM_FourteenWigglingTiles(benchmark::State& state)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    testing::InMemoryUserDefaults defaults;
    HomePageSettingsStore store(defaults);
    store.homePageDisabled.set({});
    HomeCustomizeModel model(store);

    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    QQmlComponent component(&engine,
        QmlModuleImports::url(
            QStringLiteral("Larkspire.Features.HomePage"), QStringLiteral("Views/HomeCustomizeView.qml")));
    std::unique_ptr<QObject> root(component.isReady()
            ? component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&model)}})
            : nullptr);
    auto* item = qobject_cast<QQuickItem*>(root.get());
    if (item == nullptr || model.shown().size() != 14) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    QQuickWindow window;
    window.setColor(Qt::black);
    window.resize(500, 390);
    item->setParentItem(window.contentItem());
    item->setSize(QSizeF(500, 390));
    window.show();
    bench::runEventLoopFor(1);

    double share = 0;
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        const double cpuStart = bench::processCpuSeconds();
        bench::runEventLoopFor(5);
        share = (bench::processCpuSeconds() - cpuStart) / (static_cast<double>(wall.nsecsElapsed()) / 1e9);
    }
    state.counters["cpu_percent_of_one_core"] = share * 100;
}
BENCHMARK(BM_FourteenWigglingTiles)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace larkspire
