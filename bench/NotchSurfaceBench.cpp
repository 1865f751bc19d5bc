// Frame time of the notch's expand and collapse animation rendered offscreen
// with Qt Quick's software renderer, and the per-event cost of the gesture
// state machines.

#include "Core/Foundation/ManualScheduler.h"
#include "Shared/Gestures/HorizontalSwipeTracker.h"
#include "Shared/Gestures/MouseDragSwipeTracker.h"
#include "Shared/Gestures/MouseWheelPager.h"
#include "Shared/Gestures/TrackpadSwipeTracker.h"
#include "Shared/SharedQmlTypes.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace larkspire;

class NullSwipeListener final : public SwipeGestureListener {
public:
    void swipeStretchChanged(SwipeInteraction, double progress) override { benchmark::DoNotOptimize(progress); }
    void swipeStretchReset() override { }
    void swipeUp() override { }
    void swipeDown() override { }
};

void BM_TrackpadSwipeEvent(benchmark::State& state)
{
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
        tracker.process(moved, true, true);
        if (++count == 100) { // stay below the trigger: a new gesture every 100 events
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
    tracker.buttonPressed({100, 100}, true, true);
    double y = 100;
    for (auto _ : state) {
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
        benchmark::DoNotOptimize(tracker.process(event, true, true, true));
    }
}
BENCHMARK(BM_HorizontalSwipeEvent);

// The notch root view over a stand-in view model, growing from the compact
// pill to an expanded panel and back, one rendered frame per step.
const char* const kScene = R"(
import QtQuick
import "qrc:/Shared/NotchSurface"
Item {
    id: scene
    width: 600; height: 300
    property real progress: 0
    QtObject {
        id: model
        property var notchModel: ({ baseHeight: 38, baseWidth: 190, scale: 1 })
        property double topInset: 0
        property double pressScale: 1
        property double focusCloseStretchHeight: 0
        property var displayedCornerRadius: ({ top: 6, bottom: 14 + 10 * scene.progress })
        property size interactiveNotchSize: Qt.size(190 + 210 * scene.progress, 38 + 142 * scene.progress)
        property double dynamicIslandCornerRadius: interactiveNotchSize.height * (0.5 - 0.3 * scene.progress)
        property bool isDisplayingExpandedLiveActivity: scene.progress > 0.5
        property string displayedContentID: "bench"
        property bool shouldRenderStroke: true
        property color cachedStrokeColor: "white"
        property url displayedViewComponent
        property QtObject displayedViewModel: null
        property var displayedViewProperties: ({})
        property double contentResizeOpacity: 1
        property bool showNotch: true
        property var changeAnimation: undefined
    }
    NotchRootView { anchors.fill: parent; viewModel: model; backgroundStyle: "semi"; isShowNotchStrokeEnabled: true }
}
)";

void BM_ExpandCollapseFrame(benchmark::State& state)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    registerSharedQmlTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(kScene, QUrl(QStringLiteral("qrc:/bench/NotchSurfaceBench.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto* item = qobject_cast<QQuickItem*>(root.get());
    if (!item) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    QQuickWindow window;
    window.resize(600, 300);
    item->setParentItem(window.contentItem());
    window.show();

    constexpr int kFrames = 60; // one second of animation each way at 60 frames per second
    std::vector<double> frameMs;
    for (auto _ : state) {
        for (int frame = 0; frame <= 2 * kFrames; ++frame) {
            const double t = frame <= kFrames ? double(frame) / kFrames : double(2 * kFrames - frame) / kFrames;
            QElapsedTimer timer;
            timer.start();
            item->setProperty("progress", t);
            const QImage image = window.grabWindow();
            benchmark::DoNotOptimize(image.constBits());
            frameMs.push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["median_frame_ms"] = frameMs[frameMs.size() / 2];
    state.counters["worst_frame_ms"] = frameMs.back();
}
BENCHMARK(BM_ExpandCollapseFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
