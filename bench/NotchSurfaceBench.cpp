// Frame time of the notch's expand and collapse animation rendered offscreen
// with Qt Quick's software renderer, and the per-event cost of the gesture
// state machines.

#include "App/AppContainer.h"
#include "App/NotchExpandedViewPreloader.h"
#include "App/NotchRootViewBinding.h"
#include "Core/Notch/NotchContentProtocol.h"
#include "Core/Notch/NotchViewModel.h"
#include "Foundation/ManualScheduler.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Shared/Gestures/HorizontalSwipeTracker.h"
#include "Shared/Gestures/MouseDragSwipeTracker.h"
#include "Shared/Gestures/MouseWheelPager.h"
#include "Shared/Gestures/TrackpadSwipeTracker.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include "FrameTimes.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace larkspire;
using bench::FrameTimes;
using bench::median;
using bench::renderFor;
using bench::worst;

// Small benchmarks feed one synthetic input event per iteration to a gesture tracker, and a larger
// one animates the whole notch view in a window. The vertical swipe trackers report through a
// listener that discards what it gets, while the wheel pager and the horizontal tracker return
// their result, which is kept from being optimised away. The window benchmark writes two QML views
// to a temporary folder, wraps them in an activity, sends it to the view model and then alternates
// expanding and collapsing. Its results are the counters filled from the collected frame times,
// not the library's time per iteration.
class NullSwipeListener final : public SwipeGestureListener {
public:
    void swipeStretchChanged(SwipeInteraction, double progress) override { benchmark::DoNotOptimize(progress); }
    void swipeStretchReset() override { }
    void swipeUp() override { }
    void swipeDown() override { }
};

void BM_TrackpadSwipeEvent(benchmark::State& state)
{
    // The clock is manual and nothing here advances it, so the timing covers only what the tracker
    // does inside the call itself.
    ManualScheduler clock;
    NullSwipeListener listener;
    TrackpadSwipeTracker tracker(clock, listener);
    tracker.setPermissions(true, true, false);
    ScrollSample began;
    began.phase = ScrollPhase::began;
    began.hasPreciseDeltas = true;
    ScrollSample moved = began;
    moved.phase = ScrollPhase::changed;
    moved.deltaY = 0.5;
    tracker.process(began, true, true);
    int count = 0;
    for (auto _ : state) {
        // Each event adds 0.5, so a gesture travels at most 100 x 0.5 = 50 before the next began
        // event. A larger delta needs a smaller event count to keep the same distance.
        tracker.process(moved, true, true);
        if (++count == 100) { // stay below the trigger: a new gesture every 100 events
            // This extra event is inside the timed loop, so one iteration in a hundred processes
            // two events.
            tracker.process(began, true, true);
            count = 0;
        }
    }
}
BENCHMARK(BM_TrackpadSwipeEvent);

void BM_MouseDragEvent(benchmark::State& state)
{
    ManualScheduler clock;
    NullSwipeListener listener;
    MouseDragSwipeTracker tracker(clock, listener);
    tracker.setPermissions(true, true);
    // The drag events below rely on this press, which happens once and is not followed by a
    // release. Its y of 100 is also the point the drag returns to.
    tracker.buttonPressed({100, 100}, true, true);
    double y = 100;
    for (auto _ : state) {
        // The pointer goes from 99.5 down to 60 in 80 steps of 0.5, then jumps back to 100, so it
        // is never more than 40 from the press however many iterations run.
        y = y > 60 ? y - 0.5 : 100;
        tracker.buttonDragged({100, y});
    }
}
BENCHMARK(BM_MouseDragEvent);

void BM_WheelPagingEvent(benchmark::State& state)
{
    MouseWheelPager pager;
    ScrollSample wheel;
    wheel.deltaY = -0.3;
    for (auto _ : state) {
        // The timestamp moves on by 0.01 for each event, so the pager sees a stream spread over
        // time rather than many events at one instant.
        wheel.timestamp += 0.01;
        benchmark::DoNotOptimize(pager.handle(wheel, 0.35, {}));
    }
}
BENCHMARK(BM_WheelPagingEvent);

void BM_HorizontalSwipeEvent(benchmark::State& state)
{
    HorizontalSwipeTracker tracker;
    ScrollSample event;
    event.hasPreciseDeltas = true;
    event.phase = ScrollPhase::changed;
    event.deltaX = 0.2;
    for (auto _ : state) {
        // The same changed event is sent every time, with no began or ended event, so the deltas
        // belong to one unbroken movement.
        benchmark::DoNotOptimize(tracker.process(event, true, true, true));
    }
}
BENCHMARK(BM_HorizontalSwipeEvent);

// The notch root view over the program's own notch view model (inactive
// monitors), showing a live activity with a compact and an expanded view.
// Each iteration expands it and collapses it again; every frame of the two
// animations is timed: the event processing that advances the animations and
// bindings, plus the software render of the window.
const char* const kCompactView = R"(
import QtQuick
import Larkspire.UIKit
Item {
    Row {
        anchors.centerIn: parent
        spacing: 8
        CircleIndicatorView { size: 18; progress: 0.6; anchors.verticalCenter: parent.verticalCenter }
        Text { text: "Uploading"; color: "white"; font.pixelSize: 13; textFormat: Text.PlainText }
    }
}
)";

// Like the compact view, this is plain text to the C++ compiler: a mistake in it shows only when
// the engine loads the file made by writeView.
const char* const kExpandedView = R"(
import QtQuick
import Larkspire.UIKit
Item {
    Column {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 10
        MarqueeText { text: "A long file name that scrolls while the panel is open.mov"; frameWidth: 300
                      font.pixelSize: 15 }
        Row {
            spacing: 12
            CircleIndicatorView { size: 44; lineWidth: 4; progress: 0.6; glowColor: "#8040ff40"; glowRadius: 6 }
            AnimatedLevelText { value: 60; suffix: "%"; fontSize: 28 }
        }
        Row {
            spacing: 8
            PrimaryButton { text: "Open"; maximumWidth: 120 }
            PanelIconButton { systemName: "xmark"; size: 28; isFilled: true }
        }
    }
}
)";

// An expandable activity whose two views are QML files given by URL. Its sizes grow from the base
// size: a base of 200 x 32 gives 260 x 32 compact and 410 x 174 expanded. The expanded width fits
// the 600 wide window as long as the base is at most 390.
class BenchActivity final : public NotchContentProtocol {
public:
    BenchActivity(QUrl compact, QUrl expanded) : compact_(std::move(compact)), expanded_(std::move(expanded)) { }
    QString id() const override { return QStringLiteral("bench.activity"); }
    bool isExpandable() const override { return true; }
    bool usesContentResizeEffect() const override { return true; }
    QSizeF size(double baseWidth, double baseHeight) const override { return {baseWidth + 60, baseHeight}; }
    QSizeF expandedSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 210, baseHeight + 142};
    }
    NotchViewDescription makeView() const override { return {compact_, nullptr, {}}; }
    NotchViewDescription makeExpandedView() const override { return {expanded_, nullptr, {}}; }

private:
    QUrl compact_;
    QUrl expanded_;
};

// Returns an empty URL when the file cannot be opened. The file object closes on return, which
// flushes the text, so the source is on disk before a caller can load the URL. The folder must
// outlive every load, because it deletes its files when destroyed.
QUrl writeView(const QTemporaryDir& folder, const char* name, const char* source)
{
    QFile file(folder.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly)) {
        return {};
    }
    file.write(source);
    return QUrl::fromLocalFile(file.fileName());
}

void BM_ExpandCollapseFrame(benchmark::State& state)
{
    // This has to come before the program's first Qt Quick window, since the choice of graphics
    // API cannot change after that.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QTemporaryDir folder;
    FileUserDefaults defaults(folder.filePath(QStringLiteral("defaults.json")), {});
    AppContainer container(defaults, true, std::nullopt);
    NotchViewModel& viewModel = container.notchViewModel();

    NotchRootViewBinding binding(container.settingsViewModel().application(), viewModel, [] { return false; });
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    // As in the program: the expanded view is compiled while the activity is compact.
    NotchExpandedViewPreloader preloader(engine, viewModel);
    QQmlComponent component(
        &engine, QmlModuleImports::url(QStringLiteral("Larkspire.NotchSurface"), QStringLiteral("NotchRootView.qml")));
    // The view receives plain pointers to the view model and the inputs, so both are declared
    // before the root and outlive it. Passing them as initial properties sets them before the
    // view's bindings are first evaluated.
    std::unique_ptr<QObject> root(component.createWithInitialProperties(
        {{QStringLiteral("viewModel"), QVariant::fromValue(static_cast<QObject*>(&viewModel))},
            {QStringLiteral("inputs"), QVariant::fromValue(&binding.inputs())}}));
    auto* item = qobject_cast<QQuickItem*>(root.get());
    // The cast gives null both when creation failed and when the root is not an item, so one check
    // covers both.
    if (!item) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    QQuickWindow window;
    window.resize(600, 300);
    // This sets the visual parent only. The unique pointer still owns the root item.
    item->setParentItem(window.contentItem());
    item->setSize(QSizeF(600, 300));
    window.show();

    const auto activity = std::make_shared<BenchActivity>(
        writeView(folder, "Compact.qml", kCompactView), writeView(folder, "Expanded.qml", kExpandedView));
    viewModel.send(NotchState::showLiveActivity(activity));
    // These frame times are collected but not reported, which keeps the activity's first
    // appearance out of the counters.
    FrameTimes settling;
    renderFor(window, 1.0, settling);

    constexpr double kAnimationSeconds = 1.2;
    // The first expansion creates the expanded view; later ones create it again from the compiled component.
    FrameTimes firstExpansion;
    FrameTimes frames;
    for (auto _ : state) {
        // The reference is bound before any frame is rendered, so the whole first expansion goes
        // to its own list. Over five iterations the other list receives four expansions and five
        // collapses.
        FrameTimes& expansion = firstExpansion.empty() ? firstExpansion : frames;
        viewModel.expandActiveLiveActivity(activity->id());
        renderFor(window, kAnimationSeconds, expansion);
        viewModel.send(NotchState::collapseExpanded());
        renderFor(window, kAnimationSeconds, frames);
    }
    state.counters["median_frame_ms"] = median(frames.wall);
    state.counters["worst_frame_ms"] = worst(frames.wall);
    state.counters["worst_frame_cpu_ms"] = worst(frames.cpu);
    // Kept apart so that the one-time cost of the first expansion does not raise the worst frame
    // of the later animations.
    state.counters["first_expansion_worst_ms"] = worst(firstExpansion.wall);
    state.counters["first_expansion_worst_cpu_ms"] = worst(firstExpansion.cpu);
}
// The count is fixed because one iteration asks for 2 x 1.2 s of rendering, 12 s for the five. At
// least two iterations are needed for the general counters to include an expansion.
BENCHMARK(BM_ExpandCollapseFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
