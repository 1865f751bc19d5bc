// Opening each notch settings page, offscreen with Qt Quick's software
// renderer: from creating the page's component to its first rendered frame,
// over the application settings store on a settings file of its own. The
// pages' QML is compiled ahead of time, as in the program.
//   BM_OpenNotchSettingsPage: the page opened again in the engine that opened it
//     before, as the settings window does when a person comes back to it.
//   BM_OpenNotchSettingsPageInNewEngine: the first opening in a new window's
//     engine, which also loads the page's types (the engine's creation is not timed).

#include "Core/Settings/ApplicationSettingsStore.h"
#include "Foundation/NotificationCenter.h"
#include "Platform/FixedScreenProvider.h"
#include "Platform/InactiveLoginItemService.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Shared/NotchSettings/NotchSettingsModel.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Shared/Screens/NotchScreens.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

using namespace larkspire;

constexpr std::array kPages {"NotchSettingsView.qml", "ActivityPrioritiesSettingsView.qml", "AnimationSettingsView.qml",
    "DisplaySettingsView.qml", "GesturesSettingsView.qml"};

// The settings store the pages edit, with one built-in screen connected.
class PageSettings {
public:
    PageSettings()
    {
        ScreenDescription screen;
        screen.displayID = 1;
        screen.displayUUID = QStringLiteral("BUILT-IN");
        screen.name = QStringLiteral("Built-in Display");
        screen.isBuiltIn = true;
        screen.frame = QRectF(0, 0, 1920, 1080);
        screens_.setScreens({screen});
        screens_.setPrimaryDisplayID(1);
    }

    NotchSettingsModel& model() { return model_; }

private:
    QTemporaryDir folder_;
    FixedScreenProvider screens_;
    InactiveLoginItemService loginItems_;
    NotificationCenter notifications_;
    FileUserDefaults defaults_ {folder_.filePath(QStringLiteral("defaults.json")), {}};
    NotchScreens catalog_ {screens_, defaults_};
    ApplicationSettingsStore store_ {defaults_, SettingsServices {loginItems_, catalog_, notifications_}};
    NotchSettingsModel model_ {store_, catalog_, screens_};
};

// The window a page is shown in, the size of the settings window's page area.
// The software renderer is chosen before the first window, once per program.
class PageWindow {
public:
    static inline const bool choosesSoftwareRenderer = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();

    PageWindow()
    {
        window_.resize(600, 880);
        window_.show();
    }

    // Creates the page from its file in `engine` and renders its first frame;
    // null when the page does not load.
    std::unique_ptr<QObject> open(QQmlEngine& engine, const char* file, NotchSettingsModel& model)
    {
        QQmlComponent component(
            &engine, QmlModuleImports::url(QStringLiteral("Larkspire.NotchSettings"), QString::fromLatin1(file)));
        std::unique_ptr<QObject> page(
            component.createWithInitialProperties({{QStringLiteral("settings"), QVariant::fromValue(&model)}}));
        auto* item = qobject_cast<QQuickItem*>(page.get());
        if (item == nullptr) {
            error_ = component.errorString();
            return nullptr;
        }
        item->setParentItem(window_.contentItem());
        item->setSize(window_.size());
        const QImage frame = window_.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        return page;
    }

    QString error() const { return error_; }

private:
    QQuickWindow window_;
    QString error_;
};

std::unique_ptr<QQmlEngine> newEngine()
{
    auto engine = std::make_unique<QQmlEngine>();
    QmlModuleImports::addTo(*engine);
    return engine;
}

// Opens the page of the benchmark's argument once per iteration; with
// `inNewEngine`, each time in a new engine, made and ended outside the timing.
void measureOpening(benchmark::State& state, bool inNewEngine)
{
    const char* file = kPages.at(static_cast<size_t>(state.range(0)));
    state.SetLabel(file);
    PageSettings settings;
    PageWindow window;
    std::unique_ptr<QQmlEngine> engine = newEngine();
    for (auto _ : state) {
        std::unique_ptr<QObject> page = window.open(*engine, file, settings.model());
        if (!page) {
            state.SkipWithError(qPrintable(window.error()));
            return;
        }
        state.PauseTiming();
        page.reset();
        if (inNewEngine) {
            engine = newEngine();
        }
        state.ResumeTiming();
    }
}

void BM_OpenNotchSettingsPage(benchmark::State& state)
{
    measureOpening(state, false);
}
BENCHMARK(BM_OpenNotchSettingsPage)->DenseRange(0, kPages.size() - 1)->Unit(benchmark::kMillisecond);

void BM_OpenNotchSettingsPageInNewEngine(benchmark::State& state)
{
    measureOpening(state, true);
}
BENCHMARK(BM_OpenNotchSettingsPageInNewEngine)->DenseRange(0, kPages.size() - 1)->Unit(benchmark::kMillisecond);

} // namespace
