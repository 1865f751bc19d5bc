// The Smart decisions' hot paths: a device proof made with a key already in
// the vault (restore, sign, encode), a decision found in the cache's memory
// level among a thousand, and one candidate submitted to the bridge (the
// presentation pass and the command to the view model). Each reports the
// median and the 99th percentile.

#include "Core/Notch/NotchViewModel.h"
#include "Features/Smart/CandidateEventBridge.h"
#include "Features/Smart/DeviceProof.h"
#include "Features/Smart/SmartDecisionCache.h"
#include "Foundation/ManualScheduler.h"
#include "Foundation/NotificationCenter.h"
#include "Platform/Linux/CryptoModule/OpenSslP256Signing.h"
#include "tests/Features/Smart/MemoryKeychain.h"
#include "tests/Support/FixedNotchSettings.h"
#include "tests/Support/InMemoryUserDefaults.h"

#include "Percentiles.h"

#include <benchmark/benchmark.h>

namespace larkspire {
namespace {

using bench::timeEach;

void BM_DeviceProofWarm(benchmark::State& state)
{
    testing::MemoryKeychain keychain;
    const OpenSslP256Signing signing;
    DeviceProof proof(keychain, signing);
    // Built once outside the timed lambda, so the samples pay for the proof and not for making
    // these strings and the 400-character text.
    const SmartProofSubject subject {QStringLiteral("1.4"), QStringLiteral("77"),
        QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"), QString(400, u'a'),
        QStringLiteral("org.gnome.TextEditor"), {QStringLiteral("code"), QStringLiteral("url")}};
    // Run once untimed: the keychain starts empty, and without this call the first sample would
    // include whatever the first proof has to set up there.
    proof.smartEnvelopeSync(QStringLiteral("/v1/smart/evaluate"), subject);
    timeEach(state,
        [&] { benchmark::DoNotOptimize(proof.smartEnvelopeSync(QStringLiteral("/v1/smart/evaluate"), subject)); });
}
BENCHMARK(BM_DeviceProofWarm)->Unit(benchmark::kMicrosecond);

void BM_SmartCacheMemoryHit(benchmark::State& state)
{
    SmartDecisionCache cache(SmartDecisionCache::standardTTL, nullptr);
    // Entries are inserted and looked up at this one moment, so none of them ages towards the time
    // to live, however long the run takes.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    SmartDecision decision;
    decision.semanticType = QStringLiteral("invoice");
    decision.confidence = 0.7;
    QStringList keys;
    // The keys differ only in their second part, "0" to "999". They are kept in a list so that a
    // timed lookup does not include making its key.
    for (int index = 0; index < 1000; ++index) {
        keys.append(SmartDecisionCache::key(QStringLiteral("1"), QString::number(index)));
        cache.insert(decision, keys.last(), now);
    }
    int next = 0;
    timeEach(state, [&] {
        benchmark::DoNotOptimize(cache.decision(keys.at(next), now));
        // Walks the keys in order and wraps: after index 999, (999 + 1) % 1000 is 0. The samples
        // are spread over the thousand entries instead of repeating one.
        next = (next + 1) % keys.size();
    });
}
BENCHMARK(BM_SmartCacheMemoryHit)->Unit(benchmark::kMicrosecond);

void BM_CandidateBridgeSubmit(benchmark::State& state)
{
    ManualScheduler clock;
    testing::InMemoryUserDefaults defaults;
    NotificationCenter notifications;
    testing::FixedNotchSettings settings;
    // Both closures are fixed answers: no screen metrics, and false.
    NotchViewModel viewModel(
        settings, clock, defaults, notifications,
        [](const NotchSettingsProviding&) { return std::optional<NotchScreenMetrics>(); }, [] { return false; });
    PriorityEngine engine;
    CandidateEventBridge bridge({viewModel, engine, clock, &notifications, nullptr});
    const QList<ModuleID> modules {ModuleID::clipboard, ModuleID::battery, ModuleID::timer};
    int next = 0;
    timeEach(state, [&] {
        // The event is built inside the timed lambda, so each sample includes a new UUID and the
        // strings as well as the submission. The new id keeps one candidate from repeating
        // another's.
        CandidateEvent event;
        event.id = QUuid::createUuid();
        // Rotates through the three modules: clipboard, battery, timer, then clipboard again, so
        // consecutive candidates never come from the same one.
        event.module = modules.at(next++ % modules.size());
        event.kind = EventKind::suggestion;
        event.createdAt = clock.wallNow();
        event.expiresAt = clock.wallNow().addSecs(12);
        event.deterministicPriority = 55;
        event.overrideClass = OverrideClass::medium;
        event.title = QStringLiteral("Link copied");
        event.detail = QStringLiteral("https://example.org");
        event.action = CandidateAction {QStringLiteral("open_url"), QStringLiteral("Open Link")};
        bridge.submit(event, std::nullopt);
    });
}
BENCHMARK(BM_CandidateBridgeSubmit)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace larkspire
