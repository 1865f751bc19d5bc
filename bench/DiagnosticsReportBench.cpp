// Building the diagnostics report the Support page previews: the system's
// facts as Linux gives them (the power profile asked on the system bus),
// the screens, the login item and the allow-listed settings.

#include "Features/GeneralSettings/DiagnosticsReportBuilder.h"
#include "Platform/InactiveLoginItemService.h"
#include "Platform/Linux/LinuxSystemFactsSource.h"
#include "Support/InMemoryUserDefaults.h"

#include <benchmark/benchmark.h>

using namespace larkspire;

namespace {

void BM_BuildDiagnosticsReport(benchmark::State& state)
{
    const LinuxSystemFactsSource system(QDBusConnection::systemBus());
    testing::InMemoryUserDefaults defaults;
    defaults.setValue(QStringLiteral("isMenuBarIconVisible"), true);
    const InactiveLoginItemService loginItem;
    const DiagnosticsReportBuilder builder({system, defaults, loginItem, &DiagnosticsReportBuilder::screenDisplays,
        {QStringLiteral(LARKSPIRE_VERSION), QStringLiteral("1"), QStringLiteral("larkspire"), false}});
    for (auto _ : state) {
        benchmark::DoNotOptimize(builder.makeReport(DiagnosticsReportStyle::redacted));
    }
}
BENCHMARK(BM_BuildDiagnosticsReport)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace
