// The Focus feature's hot paths: a change of the desktop's Do Not Disturb
// through the merge, the service and the view model to the published event
// (on a manual clock, so the 50 ms settling is not counted), and the Focus
// log's line parsing in bytes per second.

#include "Features/Focus/DoNotDisturbManager.h"
#include "Features/Focus/FocusLogStream.h"
#include "Features/Focus/FocusMetadataReader.h"
#include "Features/Focus/FocusService.h"
#include "Features/Focus/FocusViewModel.h"

#include "Foundation/ManualScheduler.h"
#include "Platform/InactiveDoNotDisturbSource.h"
#include "Platform/InactiveFocusSystemRecords.h"
#include "Platform/Linux/UserFileAccessAuthorization.h"

#include <benchmark/benchmark.h>

using namespace larkspire;

namespace {

void sourceChangeToPublishedEvent(benchmark::State& state)
{
    ManualScheduler clock;
    InactiveDoNotDisturbSource desktop;
    InactiveFocusSystemRecords records;
    FocusMetadataReader modeConfigurations {std::nullopt};
    UserFileAccessAuthorization fullDiskAccess;
    DoNotDisturbManager manager {{desktop, records, modeConfigurations, fullDiskAccess, clock}};
    FocusService service {manager, clock};
    FocusViewModel viewModel {service, clock};
    int published = 0;
    const Subscription subscription
        = viewModel.focusEvent.subscribe(nullptr, [&published](const auto&) { ++published; }, {.dropFirst = true});
    viewModel.setMonitoringRequested(true);
    const FocusLogMetadata doNotDisturb {rawValue(FocusModeType::doNotDisturb), std::nullopt};
    bool isOn = false;
    for (auto _ : state) {
        isOn = !isOn;
        manager.report(doNotDisturb, isOn);
        clock.runUntilIdle();
        // The settling interval passes on the manual clock at no cost.
        clock.advance(FocusService::debounceInterval);
        clock.runUntilIdle();
    }
    if (published != static_cast<int>(state.iterations())) {
        state.SkipWithError("not every change was published");
    }
}
BENCHMARK(sourceChangeToPublishedEvent)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly();

QByteArray focusLog()
{
    const QByteArrayList lines {
        "2026-03-02 09:00:01.123 I  duetexpertd[412:1f03] [com.apple.duetexpertd:modes] active mode assertion: "
        "<DNDModeAssertion: 0x6000; modeIdentifier: com.apple.focus.work; reason: user>",
        "2026-03-02 09:00:01.124 I  duetexpertd[412:1f03] <DNDMode: 0x6001; modeIdentifier: com.apple.focus.work; "
        "name: Work; symbolImageName: briefcase.fill; semanticType: 1;>",
        "2026-03-02 09:00:01.125 Df duetexpertd[412:1f03] semanticModeIdentifier: com.apple.focus.work starting: 1",
        "2026-03-02 09:00:01.126 Df duetexpertd[412:1f03] updated predictions for 12 apps in 3 contexts",
    };
    QByteArray log;
    while (log.size() < 1024 * 1024) {
        for (const QByteArray& line : lines) {
            log += line + '\n';
        }
    }
    return log;
}

void logLineParsing(benchmark::State& state)
{
    const QByteArray log = focusLog();
    FocusLogStream stream;
    for (auto _ : state) {
        stream.consume(log);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * log.size());
}
BENCHMARK(logLineParsing)->Unit(benchmark::kMillisecond);

} // namespace
