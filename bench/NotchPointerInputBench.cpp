// What the notch window's pointer input costs per event, from the window's
// event filter through the gesture machines and the view-model queries they
// ask: a pointer move over a hovered notch, and a trackpad scroll update of a
// sideways gesture. The events are built once, so the allocations counted per
// event are those of the input path alone.

#include "AllocationCounter.h"

#include "Core/Notch/NotchViewModel.h"
#include "Foundation/ManualScheduler.h"
#include "Foundation/NotificationCenter.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Shared/Gestures/NotchViewModelPointerHost.h"
#include "Shared/Gestures/NotchViewModelSwipeListener.h"
#include "Shared/Gestures/NotchWindowPointerInput.h"
#include "tests/Support/FixedNotchSettings.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWindow>

#include <benchmark/benchmark.h>

namespace larkspire {
namespace {

// The smallest live activity that gives the notch something to show. It adds 110 to the width it
// is given, so 200 by 32 becomes 310 by 32, and its view description stays empty because nothing
// is drawn here.
class CompactContent final : public NotchContentProtocol {
public:
    QString id() const override { return QStringLiteral("download.active"); }
    bool isExpandable() const override { return true; }
    QSizeF size(double w, double h) const override { return {w + 110, h}; }
    NotchViewDescription makeView() const override { return {}; }
};

// Members are constructed in the order they are declared, whatever the initializer list says. What
// the view model is given stands before it, and the input, which takes window, host and listener,
// comes last. Moving a member up can hand an unconstructed object to another.
struct Scene {
    Scene()
        : viewModel(
              settings, clock, defaults, notifications,
              [](const NotchSettingsProviding&) { return NotchScreenMetrics {1728, 0, std::nullopt}; },
              [] { return false; }),
          host({.viewModel = viewModel,
              .settings = settings,
              .notifications = notifications,
              .reducesMotion = [] { return true; },
              .activeNotchScreenRect = [] { return std::optional<QRectF>(); },
              .pointerLocation = [] { return QPointF(); }}),
          listener(viewModel),
          input({.window = window, .viewModel = viewModel, .scheduler = clock, .host = host, .swipeListener = listener})
    {
        // The window is sized but never shown; the events are sent straight to it.
        window.resize(1000, 1000);
        // Hover only swells the notch; it never expands in the measured loop.
        settings.expandInteraction = NotchExpandInteraction::click;
        viewModel.send(NotchState::showLiveActivity(std::make_shared<CompactContent>()));
        // Plays the show command out on the manual clock, one step at a time, so the notch has
        // settled before its rectangle is read. The loop also ends when runNext() returns false,
        // so it cannot spin on an empty clock.
        while (viewModel.engine().isProcessingQueue() && clock.runNext()) {
        }
    }

    // Declared before the defaults, whose file lies in it, and so removed only after they are
    // destroyed.
    QTemporaryDir folder;
    ManualScheduler clock;
    FileUserDefaults defaults {folder.filePath(QStringLiteral("defaults.json")), {}};
    NotificationCenter notifications;
    testing::FixedNotchSettings settings;
    NotchViewModel viewModel;
    QWindow window;
    NotchViewModelPointerHost host;
    NotchViewModelSwipeListener listener;
    NotchWindowPointerInput input;
};

// Sends the two events in turn and reports the average number of allocations: 3000 counted over
// 1000 events give 3. sendEvent() delivers synchronously, through the window's event filters, and
// doesn't take ownership, so the same two objects serve the whole run.
template <typename Event> void measureEvents(benchmark::State& state, Scene& scene, Event& first, Event& second)
{
    const long before = bench::allocationCount.load();
    bool alternate = false;
    for (auto _ : state) {
        // The second event goes out first, as `alternate` starts false. A caller that has just
        // sent the first one thus gets a change from the very first iteration.
        QCoreApplication::sendEvent(&scene.window, alternate ? &first : &second);
        alternate = !alternate;
    }
    state.counters["allocations/event"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount.load() - before) / static_cast<double>(state.iterations()));
}

// Alternates between the notch's centre and a point 3 right and 1 down of it, so every measured
// move changes the position.
void pointerMoveOverTheNotch(benchmark::State& state)
{
    Scene scene;
    const QPointF centre = scene.input.notchRect().center();
    QMouseEvent first(QEvent::MouseMove, centre, centre, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent second(
        QEvent::MouseMove, centre + QPointF(3, 1), centre + QPointF(3, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Brings the pointer onto the notch before counting starts, which keeps the cost of entering
    // it out of the average.
    QCoreApplication::sendEvent(&scene.window, &first);
    measureEvents(state, scene, first, second);
}

// The gesture is begun once, uncounted, and never ended, so the loop sends updates of a single
// gesture. Left and right steps cancel out: the horizontal pixel deltas add up to 6 after the
// beginning, then 12, 6, 12 and so on, however long the run.
void sidewaysTrackpadScrollOverTheNotch(benchmark::State& state)
{
    Scene scene;
    const QPointF centre = scene.input.notchRect().center();
    QWheelEvent begin(
        centre, centre, QPoint(6, 0), QPoint(48, 0), Qt::NoButton, Qt::NoModifier, Qt::ScrollBegin, false);
    QWheelEvent left(
        centre, centre, QPoint(-6, 1), QPoint(-48, 8), Qt::NoButton, Qt::NoModifier, Qt::ScrollUpdate, false);
    QWheelEvent right(
        centre, centre, QPoint(6, 0), QPoint(48, 0), Qt::NoButton, Qt::NoModifier, Qt::ScrollUpdate, false);
    QCoreApplication::sendEvent(&scene.window, &begin);
    measureEvents(state, scene, left, right);
}

// The library picks the iteration count and may call the function several times while doing so;
// each call builds its own Scene.
BENCHMARK(pointerMoveOverTheNotch);
BENCHMARK(sidewaysTrackpadScrollOverTheNotch);

} // namespace
} // namespace larkspire
