// The settings window's speed.
//   searchPerKeystroke: the sidebar's filter, the best match and the titles for
//     one query over the whole catalogue, with the texts looked up in the
//     program's string tables as the window does.
//   BM_OpenSettingsWindowToFirstFrame: the first open of the window in a run,
//     from the request to show it (window, QML engine and root view made then)
//     to its first frame drawn; each iteration with a new controller.
//   BM_ReopenSettingsWindowToFirstFrame: showing the hidden window again.
// The window draws with Qt Quick's software renderer, as the program does:
// offscreen by default, on X11 under bench/settings-window-first-frame.sh.

#include "App/Settings/SettingsSearch.h"
#include "App/Settings/SettingsWindowTestModels.h"
#include "App/SettingsWindowController.h"
#include "Foundation/NotificationCenter.h"
#include "Shared/Localisation/L10n.h"

#include <QEventLoop>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace larkspire;

namespace {

void searchPerKeystroke(benchmark::State& state)
{
    const QLocale english(QLocale::English);
    const SettingsSearch search(
        [&english](const QString& key, const QString& fallback) { return L10n::string(key, english, fallback); });
    const QStringList keystrokes {QStringLiteral("a"), QStringLiteral("ap"), QStringLiteral("app"),
        QStringLiteral("appe"), QStringLiteral("appea"), QStringLiteral("appear"), QStringLiteral("appearance")};
    qsizetype index = 0;
    for (auto _ : state) {
        const QString& query = keystrokes.at(index++ % keystrokes.size());
        QList<SettingsSection> listed = search.filteredSections(query);
        benchmark::DoNotOptimize(listed);
        benchmark::DoNotOptimize(search.bestMatchingSubPage(query));
        if (!listed.isEmpty()) {
            benchmark::DoNotOptimize(search.sectionTitle(listed.front()));
        }
    }
}
BENCHMARK(searchPerKeystroke)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// A settings window controller over settings of its own, as the composition
// root builds it.
class BenchSettingsWindow {
public:
    static inline const bool choosesSoftwareRenderer = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();

    // Shows the window and waits for its first frame; false when none came.
    bool showToFirstFrame()
    {
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
        QMetaObject::Connection swapped;
        const auto waitForFrame = [&] {
            swapped = QObject::connect(
                controller_.window(), &QQuickWindow::frameSwapped, &loop, [&loop] { loop.exit(0); },
                Qt::SingleShotConnection);
        };
        if (controller_.window() != nullptr) {
            waitForFrame();
        }
        controller_.showWindow();
        if (!swapped) {
            waitForFrame();
        }
        deadline.start(5000);
        return loop.exec() == 0;
    }

    void hide() { controller_.window()->hide(); }

private:
    NotificationCenter notifications_;
    std::unique_ptr<testing::SettingsWindowTestModels> models_;
    SettingsWindowController controller_ {notifications_,
        QUrl(QStringLiteral("qrc:/Larkspire/SettingsWindow/SettingsWindowRoot.qml")),
        [this](SettingsDeepLinkState& deepLinks) {
            models_ = std::make_unique<testing::SettingsWindowTestModels>(notifications_, deepLinks);
            return models_->models.rootProperties();
        }};
};

void BM_OpenSettingsWindowToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<BenchSettingsWindow>();
        state.ResumeTiming();
        if (!window->showToFirstFrame()) {
            state.SkipWithError("the settings window drew no frame");
            return;
        }
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSettingsWindowToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

void BM_ReopenSettingsWindowToFirstFrame(benchmark::State& state)
{
    BenchSettingsWindow window;
    if (!window.showToFirstFrame()) {
        state.SkipWithError("the settings window drew no frame");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
        if (!window.showToFirstFrame()) {
            state.SkipWithError("the settings window drew no frame");
            return;
        }
    }
}
BENCHMARK(BM_ReopenSettingsWindowToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

} // namespace
