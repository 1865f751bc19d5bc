// The coding agents' reading costs on real files: the first read of a log's
// last mebibyte, one appended line read and parsed, a 30-day usage summary of
// 400 logs of 500 MB with the peak memory it adds, and the processor share of
// the working spinner redrawn on every frame by Qt Quick's software renderer.

#include "Features/AIUsage/AIUsageReader.h"
#include "Features/CodingAgents/AgentLogFollower.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/TemporaryFolder.h"

#include "EventLoopCpuTime.h"
#include "Percentiles.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace larkspire {
namespace {

QByteArray benchClaudeLine(int n)
{
    return QStringLiteral(
               R"({"type":"assistant","timestamp":"%1","cwd":"/home/me/project","message":{"model":"claude","usage":{"input_tokens":%2,"output_tokens":120,"cache_read_input_tokens":4000},"content":[{"type":"tool_use","id":"toolu_%2","name":"Bash","input":{"command":"cd app && npm run build -- --mode production"}}]}})")
               .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs))
               .arg(n)
               .toUtf8()
        + '\n';
}

QByteArray benchLog(qint64 size)
{
    QByteArray bytes;
    bytes.reserve(size + 1024);
    for (int n = 0; bytes.size() < size; ++n) {
        bytes += benchClaudeLine(n);
    }
    return bytes;
}

void benchWrite(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
}

void BM_FirstReadOfTheLastMebibyte(benchmark::State& state)
{
    testing::TemporaryFolder folder;
    const QString path = folder.file(QStringLiteral("log.jsonl"));
    benchWrite(path, benchLog(4 * 1048576));
    std::vector<double> samples;
    for (auto _ : state) {
        AgentLogFollower follower(path, AIUsageTool::claudeCode);
        const auto start = std::chrono::steady_clock::now();
        follower.readAppended();
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    bench::reportPercentiles(state, samples);
}
BENCHMARK(BM_FirstReadOfTheLastMebibyte)->Iterations(50)->Unit(benchmark::kMillisecond);

void BM_OneAppendedLine(benchmark::State& state)
{
    testing::TemporaryFolder folder;
    const QString path = folder.file(QStringLiteral("log.jsonl"));
    benchWrite(path, benchLog(1048576));
    AgentLogFollower follower(path, AIUsageTool::claudeCode);
    follower.readAppended();
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Unbuffered)) {
        state.SkipWithError("cannot append");
        return;
    }
    std::vector<double> samples;
    int n = 1000000;
    for (auto _ : state) {
        file.write(benchClaudeLine(++n));
        const auto start = std::chrono::steady_clock::now();
        follower.readAppended();
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    bench::reportPercentiles(state, samples);
}
BENCHMARK(BM_OneAppendedLine)->Iterations(2000)->Unit(benchmark::kMicrosecond);

long benchPeakResidentKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_ThirtyDaySummaryOf400Logs(benchmark::State& state)
{
    testing::TemporaryFolder home;
    const QString root = home.file(QStringLiteral(".claude/projects"));
    // 400 logs of 500 MB in all, the largest 8 MiB.
    const QByteArray large = benchLog(8 * 1048576);
    const QByteArray small = benchLog(qint64(500) * 1048576 / 400 - 40 * 1024);
    for (int i = 0; i < 400; ++i) {
        benchWrite(root + QStringLiteral("/p%1/s%2.jsonl").arg(i % 20).arg(i), i < 20 ? large : small);
    }
    const AIUsageReader reader({std::nullopt, {}, home.file(QStringLiteral(".codex/sessions")), root});
    const long before = benchPeakResidentKiB();
    AIUsageSummary summary;
    for (auto _ : state) {
        summary = reader.summary(AIUsageTool::claudeCode, 30);
    }
    state.counters["scanned"] = double(summary.scannedFiles);
    state.counters["peak_growth_MiB"] = double(benchPeakResidentKiB() - before) / 1024;
    state.counters["largest_MiB"] = 8;
}
BENCHMARK(BM_ThirtyDaySummaryOf400Logs)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WorkingSpinner(benchmark::State& state)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    QQmlComponent component(&engine,
        QmlModuleImports::url(
            QStringLiteral("Larkspire.Features.CodingAgents"), QStringLiteral("Views/CodingAgentPhaseIndicator.qml")));
    std::unique_ptr<QObject> root(component.isReady() ? component.create() : nullptr);
    auto* item = qobject_cast<QQuickItem*>(root.get());
    if (item == nullptr) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    QQuickWindow window;
    window.setColor(Qt::black);
    window.resize(40, 40);
    item->setParentItem(window.contentItem());
    window.show();
    int frames = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    bench::runEventLoopFor(1);

    double share = 0;
    double fps = 0;
    for (auto _ : state) {
        frames = 0;
        QElapsedTimer wall;
        wall.start();
        const double cpuStart = bench::processCpuSeconds();
        bench::runEventLoopFor(5);
        const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
        share = (bench::processCpuSeconds() - cpuStart) / seconds;
        fps = frames / seconds;
    }
    state.counters["cpu_percent_of_one_core"] = share * 100;
    state.counters["fps"] = fps;
}
BENCHMARK(BM_WorkingSpinner)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace larkspire
