// A settings read through StoredDefault, served from the user defaults' memory.

#include "Core/Settings/StoredDefault.h"
#include "Platform/Linux/FileUserDefaults.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace larkspire;

namespace {

// The base is constructed before the members, so `*this` is ready to be passed to each
// StoredDefault.
class BenchStore : public SettingsStoreBase {
public:
    explicit BenchStore(UserDefaults& defaults) : SettingsStoreBase(defaults) { }

    // The fallback is 3, and the clamp function is passed along with it.
    StoredDefault<qint64> wifiDuration {
        *this, QStringLiteral("settings.temporary.wifi.duration"), 3, &clampTemporaryActivityDuration};
    StoredDefault<bool> isFocusLiveActivityEnabled {*this, QStringLiteral("settings.live.focus"), true};
};

// Declared in order of dependence: the file lies in the folder and the store uses the defaults, so
// destruction runs the other way.
struct Fixture {
    QTemporaryDir folder;
    FileUserDefaults defaults {folder.filePath(QStringLiteral("defaults.json")), {}};
    BenchStore store {defaults};
};

// Nothing is set in the fresh folder, so this reads the fallback.
void readRegisteredSanitisedInteger(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.store.wifiDuration.value());
    }
}
BENCHMARK(readRegisteredSanitisedInteger);

void readStoredBoolean(benchmark::State& state)
{
    Fixture fixture;
    // Differs from the fallback of true, so the loop reads a value that was set.
    fixture.store.isFocusLiveActivityEnabled.set(false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.store.isFocusLiveActivityEnabled.value());
    }
}
BENCHMARK(readStoredBoolean);

} // namespace
