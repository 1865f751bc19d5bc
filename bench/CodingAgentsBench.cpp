// The coding agents' reading costs on real files: the first read of a log's
// last mebibyte, one appended line read and parsed, a 30-day usage summary of
// 400 logs of 500 MB with the peak memory it adds, the peak memory of the
// worst lines a log may hold (a long string, a long array of numbers, deep
// nesting) against each reader's budget, and the processor share of the
// working spinner redrawn on every frame by Qt Quick's software renderer.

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

#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A log of 1 MiB that its follower has read, open to be appended to as an agent writes it.
struct BenchFollowedLog {
    static QString written(const testing::TemporaryFolder& folder)
    {
        const QString path = folder.file(QStringLiteral("log.jsonl"));
        benchWrite(path, benchLog(1048576));
        return path;
    }
    BenchFollowedLog()
    {
        follower.readAppended();
        isOpen = file.open(QIODevice::Append | QIODevice::Unbuffered);
    }

    testing::TemporaryFolder folder;
    QString path = written(folder);
    AgentLogFollower follower {path, AIUsageTool::claudeCode};
    QFile file {path};
    bool isOpen = false;
};

void BM_OneAppendedLine(benchmark::State& state)
{
    BenchFollowedLog log;
    if (!log.isOpen) {
        state.SkipWithError("cannot append");
        return;
    }
    AgentLogFollower& follower = log.follower;
    QFile& file = log.file;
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

long benchResidentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (::sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// The peak resident memory `work` adds, measured in a child process of its
// own: the process's peak stays at the highest of every earlier benchmark. The
// child counts from its own resident size, which leaves out what the parent
// had resident of the mapped libraries until the child touches it again.
double benchChildPeakGrowthMiB(const std::function<void()>& work)
{
    int growthPipe[2];
    if (::pipe(growthPipe) != 0) {
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(growthPipe[0]);
        const long before = benchResidentKiB();
        work();
        rusage usage {};
        ::getrusage(RUSAGE_SELF, &usage);
        const double growth = double(usage.ru_maxrss - before) / 1024;
        [[maybe_unused]] const ssize_t written = ::write(growthPipe[1], &growth, sizeof growth);
        ::_exit(0);
    }
    ::close(growthPipe[1]);
    double growth = -1;
    if (child < 0 || ::read(growthPipe[0], &growth, sizeof growth) != ssize_t(sizeof growth)) {
        growth = -1;
    }
    ::close(growthPipe[0]);
    int status = 0;
    if (child > 0) {
        ::waitpid(child, &status, 0);
    }
    return growth;
}

// The content of one log line in the worst shapes, about `size` bytes long.
QByteArray benchWorstContent(int shape, qint64 size)
{
    switch (shape) {
    case 0:
        return '"' + QByteArray(size, 'x') + '"';
    case 1:
        return '[' + QByteArray("0,").repeated(size / 2) + "0]";
    default:
        return QByteArray(size / 2, '[') + QByteArray(size / 2, ']');
    }
}

QByteArray benchWorstLine(int shape, qint64 size)
{
    return QByteArrayLiteral(R"({"type":"assistant","timestamp":")")
        + QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toUtf8()
        + R"(","message":{"usage":{"input_tokens":1},"content":)" + benchWorstContent(shape, size) + "}}\n";
}

const char* benchWorstShapeName(int shape)
{
    return shape == 0 ? "long string" : shape == 1 ? "long array of numbers" : "deep nesting";
}

// A 64 MiB log, the largest read, that is one line of the shape.
void BM_SummaryOfTheWorstLine(benchmark::State& state)
{
    const int shape = int(state.range(0));
    testing::TemporaryFolder home;
    const QString root = home.file(QStringLiteral(".claude/projects"));
    benchWrite(root + QStringLiteral("/p/worst.jsonl"), benchWorstLine(shape, AIUsageReader::largestFile - 256));
    const AIUsageReader reader({std::nullopt, {}, home.file(QStringLiteral(".codex/sessions")), root});
    double growth = 0;
    for (auto _ : state) {
        growth = benchChildPeakGrowthMiB([&reader] { reader.summary(AIUsageTool::claudeCode, 30); });
    }
    state.SetLabel(benchWorstShapeName(shape));
    state.counters["peak_growth_MiB"] = growth;
    // The largest log and the reading threads' margin.
    state.counters["budget_MiB"] = double(AIUsageReader::largestFile) / 1048576 + 24;
}
BENCHMARK(BM_SummaryOfTheWorstLine)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

// One line of the shape as long as the follower keeps of a line without end, appended and read.
void BM_FollowedWorstLine(benchmark::State& state)
{
    const int shape = int(state.range(0));
    BenchFollowedLog log;
    if (!log.isOpen) {
        state.SkipWithError("cannot append");
        return;
    }
    AgentLogFollower& follower = log.follower;
    QFile& file = log.file;
    // Written in pieces, as a writer flushes them, each read as it comes; the last ends the line.
    const QByteArray line = benchWorstLine(shape, AgentLogFollower::remainderLimit - 256);
    constexpr qsizetype piece = 2 * 1048576;
    for (qsizetype at = 0; at + piece < line.size(); at += piece) {
        file.write(line.mid(at, piece));
        follower.readAppended();
    }
    file.write(line.mid((line.size() - 1) / piece * piece));
    double growth = 0;
    for (auto _ : state) {
        growth = benchChildPeakGrowthMiB([&follower] { follower.readAppended(); });
    }
    state.SetLabel(benchWorstShapeName(shape));
    state.counters["peak_growth_MiB"] = growth;
    // The line read in and the rest of the file, the backlog, held as it is parsed.
    state.counters["budget_MiB"] = double(AgentLogFollower::remainderLimit + AgentLogFollower::backlogLimit) / 1048576;
}
BENCHMARK(BM_FollowedWorstLine)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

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
