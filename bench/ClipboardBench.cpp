// The clipboard's hot roads: one 1 KiB text copy from the clipboard's change to
// its committed history row (normalise, analyse, secret check, commit) on a real
// database file; the secret check over mixed text and over input built to make
// its expressions work hard, at growing sizes (the time must grow linearly);
// and one keystroke of the history panel's search over 500 loaded entries.
// Everything is timed by the wall clock, so a loaded machine shows in the
// figures: the copy and the keystroke report their median and 99th percentile.

#include "Core/Data/ClipboardNormalization.h"
#include "Core/Data/ClipboardSecretGuard.h"
#include "Core/Data/LocalDataStore.h"
#include "Core/Keychain/KeychainVault.h"
#include "Features/Clipboard/ClipboardActionController.h"
#include "Features/Clipboard/ClipboardHistoryModel.h"
#include "Features/Clipboard/ClipboardService.h"
#include "Foundation/UtcZone.h"
#include "tests/Features/Clipboard/FakeClipboardPlatform.h"
#include "tests/Support/InMemoryUserDefaults.h"

#include <QDateTime>
#include <QTemporaryDir>

#include "Percentiles.h"

#include <benchmark/benchmark.h>

namespace {

using namespace larkspire;

QString kibibyteOfText(int number)
{
    QString text = QStringLiteral("Meeting notes %1: the build on main is green again, ").arg(number);
    while (text.size() < 1024) {
        text += QStringLiteral("see https://example.org/wiki/page and ask Ana about the release plan. ");
    }
    text.truncate(1024);
    return text;
}

void captureOneKibibyteText(benchmark::State& state)
{
    QTemporaryDir folder;
    LocalDataStore store(folder.filePath(QStringLiteral("ClipboardHistory.sqlite")), 50);
    testing::FakePasteboard pasteboard;
    testing::FakeActiveApplications applications;
    testing::InMemoryUserDefaults defaults;
    testing::MemorySecretStore secrets;
    KeychainVault vault(secrets);
    ClipboardActionController actions(pasteboard, &defaults);
    ClipboardService service(
        std::make_unique<ClipboardMonitor>(pasteboard, applications, 0.25, ClipboardAppExclusions::common()),
        [&store] { return &store; }, &actions, ClipboardSecretFingerprinter(&vault));
    int observed = 0;
    service.onObservation = [&observed](const ClipboardObservation&) { ++observed; };
    service.monitor().start();
    // Made beforehand, so that only the capture is timed; no two neighbours are alike.
    QStringList texts;
    for (int number = 0; number < 1024; ++number) {
        texts.append(kibibyteOfText(number));
    }
    int number = 0;
    bench::timeEach(state, [&] {
        pasteboard.copyText(texts.at(number++ % texts.size()));
        service.monitor().pollNow();
    });
    if (observed != number) {
        state.SkipWithError("a copy was not captured");
    }
}
BENCHMARK(captureOneKibibyteText)->Unit(benchmark::kMillisecond)->UseRealTime();

// `piece` repeated and cut to `size` characters.
QString repeatedTo(const QString& piece, qsizetype size)
{
    QString text;
    text.reserve(size + piece.size());
    while (text.size() < size) {
        text += piece;
    }
    text.truncate(size);
    return text;
}

// Times the guard over `text`, `state.range(0)` characters long.
void timeSecretGuard(benchmark::State& state, const QString& text)
{
    const ClipboardSecretGuard guard;
    for (auto _ : state) {
        benchmark::DoNotOptimize(guard.finding(text, QStringLiteral("fingerprint")));
    }
    state.SetBytesProcessed(state.iterations() * text.toUtf8().size());
    state.SetComplexityN(state.range(0));
}

// Prose, code, links and numbers, with no secret in it, so every test runs over the whole text.
QString mixedText(qsizetype size)
{
    const QString piece
        = QStringLiteral("The parser returns early when the buffer is empty; see src/reader.cpp line 120.\n"
                         "for (int i = 0; i < count; ++i) { total += values[i] * 3; }\n"
                         "Docs: https://example.org/guide/getting-started?lang=en#install and mail ana@example.org.\n"
                         "Build 2026-12-15 took 4m12s on 8 cores, cache hit rate 93 %, id 5f3a-11 ok.\n");
    return repeatedTo(piece, size);
}

void secretGuardMixedText(benchmark::State& state)
{
    timeSecretGuard(state, mixedText(state.range(0)));
}
BENCHMARK(secretGuardMixedText)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

// Near misses of every expression, back to back: labels without a long enough
// value, key prefixes cut short, token-looking runs that fail the entropy test.
QString adversarialText(qsizetype size)
{
    const QString piece
        = QStringLiteral("password: short1 secret=abc token=\"x\" api_key: 12345 Bearer abc eyJhbGci.eyJz "
                         "AKIA0123 ghp_short sk-ant-abc sk-abc -----BEGIN KEY----- "
                         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa 0123456789abcdef0123456789abcdef0 ");
    return repeatedTo(piece, size);
}

void secretGuardAdversarialText(benchmark::State& state)
{
    timeSecretGuard(state, adversarialText(state.range(0)));
}
BENCHMARK(secretGuardAdversarialText)
    ->RangeMultiplier(4)
    ->Range(16 << 10, 1 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One long run of a single character: the token candidate spans the whole text.
void secretGuardOneLongToken(benchmark::State& state)
{
    timeSecretGuard(state, QString(state.range(0), QLatin1Char('a')));
}
BENCHMARK(secretGuardOneLongToken)
    ->RangeMultiplier(4)
    ->Range(16 << 10, 1 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// 500 entries of every kind in the database, loaded by the panel's model; each
// iteration types one more letter of a query, as the panel does per keystroke.
void historyFilterKeystroke(benchmark::State& state)
{
    QTemporaryDir folder;
    LocalDataStore store(folder.filePath(QStringLiteral("ClipboardHistory.sqlite")), 500);
    for (int number = 0; number < 500; ++number) {
        ClipboardPayload payload = ClipboardText {kibibyteOfText(number).left(200 + number % 300), false};
        if (number % 5 == 1) {
            payload = ClipboardLink {QUrl(QStringLiteral("https://example.org/page/%1").arg(number))};
        } else if (number % 5 == 2) {
            payload
                = ClipboardFile {QUrl::fromLocalFile(QStringLiteral("/home/ana/Documents/Report %1.pdf").arg(number))};
        }
        const QString digest
            = ClipboardNormalization::sha256Hex(ClipboardNormalization::normalizedRepresentation(payload));
        store.record(
            {payload, digest, ClipboardSourceApplication {QStringLiteral("org.kde.kate"), QStringLiteral("Kate Ä")},
                QDateTime::fromSecsSinceEpoch(1700000000 + number, utcZone())},
            std::nullopt);
    }
    ClipboardHistoryModel model(&store, true);
    if (model.records().size() != 500) {
        state.SkipWithError("the history did not hold 500 entries");
    }
    const QString typed = QStringLiteral("release plan kate");
    qsizetype length = 0;
    bench::timeEach(state, [&] {
        length = length % typed.size() + 1;
        model.setQuery(typed.left(length));
        auto visible = model.visible();
        benchmark::DoNotOptimize(visible);
    });
}
BENCHMARK(historyFilterKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
