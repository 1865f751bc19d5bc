// What QML reads on every frame of a gesture: the displayed model's size and
// corner radii, and the interactive size during a swipe, with a live activity
// and a temporary notification on screen. Reports heap allocations per read.

#include "AllocationCounter.h"

#include "Core/Notch/NotchViewModel.h"
#include "Foundation/ManualScheduler.h"
#include "Foundation/NotificationCenter.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "tests/Support/FixedNotchSettings.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace larkspire {
namespace {

class WideContent final : public NotchContentProtocol {
public:
    explicit WideContent(QString id) : id_(std::move(id)) { }
    QString id() const override { return id_; }
    bool isExpandable() const override { return true; }
    QSizeF size(double w, double h) const override { return {w + 110, h}; }
    NotchViewDescription makeView() const override { return {}; }

private:
    QString id_;
};

struct ViewModelScene {
    ViewModelScene()
        : viewModel(
              settings, clock, defaults, notifications,
              [](const NotchSettingsProviding&) { return NotchScreenMetrics {1728, 0, std::nullopt}; },
              [] { return false; })
    {
        viewModel.send(NotchState::showLiveActivity(std::make_shared<WideContent>(QStringLiteral("download.active"))));
        viewModel.send(
            NotchState::showTemporaryNotification(std::make_shared<WideContent>(QStringLiteral("charger")), 1000));
        while (viewModel.engine().isProcessingQueue() && clock.runNext()) {
        }
        viewModel.setMenuBarRevealed(true);
        viewModel.updateSwipeStretch(SwipeInteraction::dismiss, 0.4);
    }

    QTemporaryDir folder;
    ManualScheduler clock;
    FileUserDefaults defaults {folder.filePath(QStringLiteral("defaults.json")), {}};
    NotificationCenter notifications;
    testing::FixedNotchSettings settings;
    NotchViewModel viewModel;
};

// Runs `read` on the scene's view model every iteration and reports the heap
// allocations per read.
template <typename Read> void measureReads(benchmark::State& state, Read read)
{
    ViewModelScene scene;
    const long before = bench::allocationCount.load();
    for (auto _ : state) {
        read(scene.viewModel);
    }
    state.counters["allocations/read"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount.load() - before) / static_cast<double>(state.iterations()));
}

void displayedSizeAndCornerRadii(benchmark::State& state)
{
    measureReads(state, [](const NotchViewModel& viewModel) {
        benchmark::DoNotOptimize(viewModel.displayedSize());
        benchmark::DoNotOptimize(viewModel.displayedCornerRadius());
    });
}

void interactiveSizeAndPillRadius(benchmark::State& state)
{
    measureReads(state, [](const NotchViewModel& viewModel) {
        benchmark::DoNotOptimize(viewModel.interactiveNotchSize());
        benchmark::DoNotOptimize(viewModel.dynamicIslandCornerRadius());
    });
}

BENCHMARK(displayedSizeAndCornerRadii);
BENCHMARK(interactiveSizeAndPillRadius);

} // namespace
} // namespace larkspire
