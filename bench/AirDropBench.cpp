// The drop zone under the pointer, asked on every drag message while files
// are dragged over the notch: the layout's own lookup, and the drop
// destination's, which reads the mode from the settings first, as the drop
// overlay asks it. The pointer sweeps the surface, zones, gaps and margins.

#include "Core/Settings/DragAndDropZoneLayout.h"
#include "Core/Settings/MediaAndFilesSettingsStore.h"
#include "Shared/NotchSurface/NotchDropDestination.h"
#include "tests/Support/InMemoryUserDefaults.h"

#include <benchmark/benchmark.h>

namespace larkspire {
namespace {

constexpr QSizeF airDropBenchSurface {390, 148};

void BM_DropZoneLookup(benchmark::State& state)
{
    double x = 0;
    for (auto _ : state) {
        x = x >= 390 ? 0 : x + 7;
        benchmark::DoNotOptimize(
            DragAndDropZoneLayout::zoneAt({x, 100}, DragAndDropActivityMode::combined, airDropBenchSurface));
    }
}
BENCHMARK(BM_DropZoneLookup);

void BM_DropDestinationZoneAt(benchmark::State& state)
{
    testing::InMemoryUserDefaults defaults;
    MediaAndFilesSettingsStore settings(defaults);
    const NotchDropDestination destination(settings, [] { return nullptr; });
    double x = 0;
    for (auto _ : state) {
        x = x >= 390 ? 0 : x + 7;
        benchmark::DoNotOptimize(destination.zoneAt(x, 100, airDropBenchSurface.width(), airDropBenchSurface.height()));
    }
}
BENCHMARK(BM_DropDestinationZoneAt);

} // namespace
} // namespace larkspire
