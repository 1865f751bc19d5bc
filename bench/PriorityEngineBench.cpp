// The Smart slot's choice: PriorityEngine::activeCandidate over one candidate
// per module (11), some with content already shown, one of them kept on screen.

#include "Core/Smart/PriorityEngine.h"
#include "Foundation/UtcZone.h"

#include <benchmark/benchmark.h>

namespace larkspire {
namespace {

// The candidates, the engine's history and the time are all set up before the loop, so each
// iteration asks the same question and times only the choice.
void activeCandidateOverElevenModules(benchmark::State& state)
{
    const QDateTime now(QDate(2026, 3, 1), QTime(9, 0), utcZone());
    PriorityEngine engine(std::nullopt, {{ModuleID::timer, 0.3}, {ModuleID::calendar, -0.2}, {ModuleID::storage, 0}});
    QList<CandidateEvent> candidates;
    int index = 0;
    for (const ModuleID& module : ModuleID::standardModules()) {
        CandidateEvent event;
        event.id = QUuid::createUuid();
        event.module = module;
        event.kind = EventKind::suggestion;
        event.createdAt = now.addSecs(-30 * index);
        // Creation times run from now back to 300 s earlier at index 10, and expiry lies 600 s
        // ahead, so no candidate is past its expiry.
        event.expiresAt = now.addSecs(600);
        // Repeats every four modules: index 6 gets 40 + 2 * 10 = 60, the same as index 2, so some
        // candidates tie here.
        event.deterministicPriority = 40 + (index % 4) * 10;
        if (index % 2 == 0) {
            event.semanticPriority = 0.6;
            event.confidence = 0.8;
        }
        event.overrideClass = OverrideClass::medium;
        event.title = QStringLiteral("Suggestion %1").arg(index);
        event.contentHash = QStringLiteral("%1.%2").arg(rawValue(module)).arg(index);
        if (index % 3 == 0) {
            engine.recordShown(event, now.addSecs(-400));
        }
        candidates.append(event);
        ++index;
    }
    // Needs at least five modules. Index 4 has priority 40 and semantic values, but was not
    // recorded as shown.
    const auto keeping = std::optional(candidates[4].id);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.activeCandidate(candidates, now, keeping));
    }
}

BENCHMARK(activeCandidateOverElevenModules);

} // namespace
} // namespace larkspire
