// The engine's costs on the main thread: the immediate effects of send() with a
// 40-item live-activity stack, and a drain of 10,000 queued commands with zero
// delays, on the test clock and on the real event loop.

#include "Core/Notch/NotchContentPriority.h"
#include "Core/Notch/NotchEngine.h"
#include "Foundation/EventLoopScheduler.h"
#include "Foundation/ManualScheduler.h"
#include "Platform/Linux/FileUserDefaults.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <limits>
#include <memory>
#include <vector>

using namespace larkspire;

namespace {

constexpr int stackSize = 40;
constexpr int drainCount = 10000;
constexpr double untilHidden = std::numeric_limits<double>::infinity();

// A feature item; every other one reads its priority from the user's overrides.
class BenchContent final : public NotchContentProtocol {
public:
    BenchContent(QString id, int priority, const UserDefaults* defaults)
        : id_(std::move(id)), priority_(priority), defaults_(defaults)
    {
    }
    QString id() const override { return id_; }
    int priority() const override
    {
        return defaults_ ? NotchContentPriority::resolvedValue(NotchContentPriority::Key::timer, *defaults_)
                         : priority_;
    }
    QSizeF size(double w, double h) const override { return {w + 60, h}; }
    NotchViewDescription makeView() const override { return {}; }

private:
    QString id_;
    int priority_;
    const UserDefaults* defaults_;
};

struct Bench {
    Bench() : defaults(folder.filePath(QStringLiteral("defaults.json")), {})
    {
        defaults.setValue(NotchContentPriority::overridesKey(),
            QVariantMap {{QStringLiteral("timer"), 12}, {QStringLiteral("nowPlaying"), 2}});
    }

    NotchContentPointer item(int index) const
    {
        return std::make_shared<BenchContent>(
            QStringLiteral("feature.%1").arg(index), index % 11, index % 2 ? &defaults : nullptr);
    }

    QTemporaryDir folder;
    FileUserDefaults defaults;
};

NotchAnimations animations()
{
    return NotchAnimations::current(NotchAnimationPreset::balanced, false);
}

// An engine on the test clock with a 40-item stack, its queue played out.
struct FullStack {
    FullStack()
    {
        for (int i = 0; i < stackSize; ++i) {
            engine.send(NotchState::showLiveActivity(bench.item(i)));
        }
        clock.runUntilIdle();
    }

    Bench bench;
    ManualScheduler clock;
    NotchEngine engine {clock, bench.defaults, animations, 0.0, 0.0};
};

// A show of an activity that is not on screen: stack update, sort, queue.
void sendToA40ItemStack(benchmark::State& state)
{
    FullStack stack;
    std::vector<NotchContentPointer> items;
    for (int i = 0; i < stackSize; ++i) {
        items.push_back(stack.bench.item(i));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        stack.engine.send(NotchState::showLiveActivity(items[next]));
        next = (next + 1) % items.size();
        if (stack.engine.queuedCommands().size() >= 1000) {
            state.PauseTiming();
            stack.clock.runUntilIdle();
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(stack.engine.activeLiveActivities().size());
}
BENCHMARK(sendToA40ItemStack)->Repetitions(5)->ReportAggregatesOnly(true);

// A refresh of the activity on screen: stack update, sort, two model writes in place.
void sendRefreshToA40ItemStack(benchmark::State& state)
{
    FullStack stack;
    const NotchContentPointer onScreen = stack.engine.notchModel().liveActivityContent;
    for (auto _ : state) {
        stack.engine.send(NotchState::showLiveActivity(onScreen));
    }
    QUuid updateToken = stack.engine.notchModel().updateToken;
    benchmark::DoNotOptimize(updateToken);
}
BENCHMARK(sendRefreshToA40ItemStack)->Repetitions(5)->ReportAggregatesOnly(true);

// 10,000 mixed commands: live activities coming and going, temporary notifications shown and hidden.
void sendMixedCommands(NotchEngine& engine, const Bench& bench)
{
    for (int i = 0; i < drainCount; ++i) {
        switch (i % 4) {
        case 0:
            engine.send(NotchState::showLiveActivity(bench.item(i % stackSize)));
            break;
        case 1:
            engine.send(NotchState::showTemporaryNotification(bench.item(100 + i % 5), untilHidden));
            break;
        case 2:
            engine.send(NotchState::hideTemporaryNotification(QStringLiteral("feature.%1").arg(100 + (i - 1) % 5)));
            break;
        default:
            engine.send(NotchState::hideLiveActivity(QStringLiteral("feature.%1").arg((i - 3) % stackSize)));
            break;
        }
    }
}

void drainOnTheTestClock(benchmark::State& state)
{
    Bench bench;
    for (auto _ : state) {
        ManualScheduler clock;
        NotchEngine engine(clock, bench.defaults, animations, 0.0, 0.0);
        sendMixedCommands(engine, bench);
        clock.runUntilIdle();
        if (engine.isProcessingQueue()) {
            state.SkipWithError("queue did not drain");
        }
    }
    state.SetItemsProcessed(state.iterations() * drainCount);
}
BENCHMARK(drainOnTheTestClock)->Unit(benchmark::kMillisecond)->Iterations(5);

void drainOnTheEventLoop(benchmark::State& state)
{
    Bench bench;
    for (auto _ : state) {
        EventLoopScheduler scheduler;
        NotchEngine engine(scheduler, bench.defaults, animations, 0.0, 0.0);
        sendMixedCommands(engine, bench);
        while (engine.isProcessingQueue()) {
            QCoreApplication::processEvents();
        }
    }
    state.SetItemsProcessed(state.iterations() * drainCount);
}
BENCHMARK(drainOnTheEventLoop)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
