/*
 * Checks the path from the text of /proc to the published figures in three stages: the parsers on
 * given text, the view model on fixture files, and the view model on the machine's own /proc. A
 * ManualScheduler stands in for the timer, so a sample is taken when a test starts monitoring or
 * advances the clock, and files have to be written before that. CPU load comes from the difference
 * between two readings, while memory needs just one.
 */
#include "Features/SystemStats/ProcSystemStats.h"
#include "Features/SystemStats/SystemStatsViewModel.h"
#include "Foundation/ManualScheduler.h"

#include "Support/TemporaryFolder.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace larkspire {
namespace {

// Turns the bytes that free prints into the binary gigabytes of the view model.
constexpr double gibibyte = 1'073'741'824.0;

// The cpu0 row carries other small numbers, so a parser that took a core's row for the total would
// give visibly wrong counters.
QByteArray statLine(std::uint64_t user, std::uint64_t nice, std::uint64_t system, std::uint64_t idle,
    std::uint64_t iowait = 0, std::uint64_t irq = 0, std::uint64_t softirq = 0, std::uint64_t steal = 0)
{
    return QStringLiteral("cpu  %1 %2 %3 %4 %5 %6 %7 %8 0 0\ncpu0 1 2 3 4 5 6 7 0 0 0\nintr 1 2\n")
        .arg(user)
        .arg(nice)
        .arg(system)
        .arg(idle)
        .arg(iowait)
        .arg(irq)
        .arg(softirq)
        .arg(steal)
        .toLatin1();
}

// MemFree is fixed and differs from the available amount the tests pass, so a reader that mixed
// the two up would be caught.
QByteArray meminfo(std::uint64_t totalKB, std::uint64_t availableKB)
{
    return QStringLiteral("MemTotal:       %1 kB\nMemFree:         1000 kB\nMemAvailable:   %2 kB\nBuffers: 10 kB\n")
        .arg(totalKB)
        .arg(availableKB)
        .toLatin1();
}

// The folder starts out empty, which is what the missing-file checks rely on; write() replaces a
// file's whole contents.
class FixtureProc {
public:
    void write(const char* name, const QByteArray& contents) const
    {
        QFile file(folder.file(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }
    QString root() const { return folder.path(); }

    testing::TemporaryFolder folder;
};

TEST(ProcSystemStatsTest, StatAndMeminfoReadTheCountersAndTheUseOrFail)
{
    const auto counters = ProcSystemStats::parseStat(statLine(100, 5, 30, 400, 20, 3, 2, 50));
    ASSERT_TRUE(counters.has_value());
    EXPECT_EQ(counters->user, 100U);
    EXPECT_EQ(counters->nice, 5U);
    // 30 + 3 + 2; below, idle is 400 + 20. The 50 of steal appears in neither sum.
    EXPECT_EQ(counters->system, 35U) << "system with irq and softirq";
    EXPECT_EQ(counters->idle, 420U) << "idle with iowait; steal left out";
    // In turn: too few fields, no numbers, empty input, a core's row without the total, and a
    // negative counter.
    for (const QByteArray& bad : {QByteArray("cpu  1 2 3\n"), QByteArray("cpu  a b c d e f g\n"), QByteArray(),
             QByteArray("cpu0 1 2 3 4 5 6 7\n"), QByteArray("cpu  -1 2 3 4 5 6 7\n")}) {
        EXPECT_FALSE(ProcSystemStats::parseStat(bad).has_value()) << bad.constData();
    }
    const auto memory = ProcSystemStats::parseMeminfo(meminfo(16'000'000, 4'000'000));
    ASSERT_TRUE(memory.has_value());
    EXPECT_EQ(memory->physicalBytes, 16'000'000.0 * 1024);
    EXPECT_EQ(memory->usedBytes, 12'000'000.0 * 1024);
    // In turn: no MemAvailable, a total of zero that no percentage could be taken of, a total that
    // is no number, and no known line.
    for (const QByteArray& bad : {QByteArray("MemTotal: 100 kB\nMemFree: 10 kB\n"), meminfo(0, 0),
             QByteArray("MemTotal: lots\nMemAvailable: 1 kB\n"), QByteArray("garbage")}) {
        EXPECT_FALSE(ProcSystemStats::parseMeminfo(bad).has_value()) << bad.constData();
    }
    FixtureProc proc;
    EXPECT_FALSE(ProcSystemStats(proc.root()).readCpu().has_value()) << "no file";
    EXPECT_FALSE(ProcSystemStats(proc.root()).readMemory().has_value());
}

TEST(SystemStatsViewModelTest, SamplesFollowTheCountersSkipFailuresAndNeverGoNegative)
{
    FixtureProc proc;
    proc.write("stat", statLine(1000, 100, 1000, 5000));
    proc.write("meminfo", meminfo(8 * 1024 * 1024, 4 * 1024 * 1024));
    ManualScheduler clock;
    double setting = 1.5;
    // The model keeps the clock and reads the setting through the lambda, so both are declared
    // before it and outlive it.
    SystemStatsViewModel model(ProcSystemStats(proc.root()), clock, [&setting] { return setting; });
    EXPECT_EQ(model.cpuHistory(), QList<double>(15, 0.0));
    model.startMonitoring();
    // The first reading has nothing to be compared with, so the load is 0. Memory is known at
    // once, and its history is filled with that level.
    EXPECT_EQ(model.cpuUsage(), 0);
    EXPECT_EQ(model.memoryTotalGB(), 8.0);
    EXPECT_EQ(model.memoryUsedGB(), 4.0);
    EXPECT_EQ(model.memoryUsagePercent(), 50.0);
    EXPECT_EQ(model.memoryHistory(), QList<double>(15, 50.0));
    EXPECT_EQ(model.memoryAmountText(), QStringLiteral("4.0 / 8.0 GB"));

    // du 30, dn 10, ds 10, di 50: 50 %.
    proc.write("stat", statLine(1030, 110, 1010, 5050));
    clock.advance(1.5);
    // Busy is 30 + 10 + 10 = 50 out of a total step of 100.
    EXPECT_EQ(model.cpuUsage(), 50.0);
    EXPECT_EQ(model.cpuHistory().size(), 15);
    EXPECT_EQ(model.cpuHistory().last(), 50.0);
    EXPECT_EQ(model.cpuText(), QStringLiteral("50.0%"));

    // No time passed: nothing published.
    clock.advance(1.5);
    EXPECT_EQ(model.cpuHistory().size(), 15);
    // Unchanged counters would mean dividing by a total step of zero; the history gets no second
    // entry.
    EXPECT_EQ(model.cpuHistory().count(50.0), 1);

    // A short line, then a text: skipped, the counters kept for the next read.
    proc.write("stat", "cpu  1 2\n");
    proc.write("meminfo", "MemTotal: 100 kB\n");
    clock.advance(1.5);
    EXPECT_EQ(model.cpuUsage(), 50.0);
    EXPECT_EQ(model.memoryUsagePercent(), 50.0);

    // iowait falls below its last value: that counter adds nothing.
    proc.write("stat", statLine(1130, 110, 1010, 5000));
    clock.advance(1.5);
    // The kept counters are 1030, 110, 1010 and 5050, so user grows by 100 while idle drops by 50.
    // The drop counts as 0, giving 100 / 100; counted as -50 it would give 200%.
    EXPECT_EQ(model.cpuUsage(), 100.0);
    EXPECT_GE(*std::min_element(model.cpuHistory().cbegin(), model.cpuHistory().cend()), 0.0);

    // 2.1 s becomes 2 s at once.
    model.updateRefreshInterval(2.1);
    EXPECT_EQ(model.interval(), 2.0);
    model.stopMonitoring();
    // Stopping takes the pending timer away, so a hidden page costs no wakeups.
    EXPECT_EQ(clock.pendingCount(), 0);
    model.updateRefreshInterval(3);
    EXPECT_EQ(clock.pendingCount(), 0) << "no timer while hidden";
    setting = 0.2;
    model.startMonitoring();
    // A second start while running must not add a second timer, or samples would come twice as
    // often.
    model.startMonitoring();
    EXPECT_EQ(clock.pendingCount(), 1);
    // Starting reads the setting anew: 0.2 is raised to 0.5 and replaces the 3 given while
    // stopped.
    EXPECT_EQ(model.interval(), 0.5);
    // A restart fills the history with the last known load rather than keeping the old mix of 0,
    // 50 and 100.
    EXPECT_EQ(model.cpuHistory(), QList<double>(15, 100.0));
}

TEST(SystemStatsViewModelTest, TheIntervalSnapsToHalfSecondsWithinHalfASecondAndFive)
{
    // Halves round up, so 0.75 becomes 1.0, and 1.26 is nearer to 1.5 than to 1.0. Finite values
    // outside the range go to its nearest end, while NaN and infinity fall back to the default of
    // 1.5.
    const QList<std::pair<double, double>> cases {
        {0.2, 0.5}, {0.75, 1.0}, {1.26, 1.5}, {7, 5.0}, {1.5, 1.5}, {std::nan(""), 1.5}, {INFINITY, 1.5}, {-3, 0.5}};
    for (const auto& [stored, interval] : cases) {
        EXPECT_EQ(SystemStatsViewModel::sanitizedRefreshInterval(stored), interval) << stored;
    }
}

TEST(SystemStatsViewModelTest, OnTheRealProcMemoryAgreesWithFreeAndAFullCoreShowsAsLoad)
{
    ManualScheduler clock;
    SystemStatsViewModel model(ProcSystemStats(), clock, [] { return 1.0; });
    QProcess free;
    free.start(QStringLiteral("free"), {QStringLiteral("-b")});
    // free finishes right before the model's first sample, so the two see nearly the same memory.
    ASSERT_TRUE(free.waitForFinished(5000));
    model.startMonitoring();
    // The second line holds the memory row: its label, the total, then the used bytes. value(1)
    // gives an empty string if that line is absent, which the size check then reports.
    const QStringList fields = QString::fromLatin1(free.readAllStandardOutput())
                                   .split(u'\n')
                                   .value(1)
                                   .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    ASSERT_GE(fields.size(), 3) << "free -b gives a Mem: line";
    const double used = fields[2].toDouble() / gibibyte;
    // Memory moves between the two readings, hence a tolerance of 1%, but no less than 0.01 GB.
    EXPECT_NEAR(model.memoryUsedGB(), used, std::max(used * 0.01, 0.01));
    EXPECT_NEAR(model.memoryTotalGB(), fields[1].toDouble() / gibibyte, 0.001);

    QFile stat(QStringLiteral("/proc/stat"));
    ASSERT_TRUE(stat.open(QIODevice::ReadOnly));
    // The total row opens the file with no newline before it, so only the rows of the cores are
    // counted.
    const int cores = static_cast<int>(stat.readAll().count("\ncpu"));
    ASSERT_GT(cores, 0);
    QProcess stress;
    stress.start(QStringLiteral("stress-ng"),
        {QStringLiteral("--cpu"), QStringLiteral("1"), QStringLiteral("--timeout"), QStringLiteral("5s"),
            QStringLiteral("--quiet")});
    ASSERT_TRUE(stress.waitForStarted(5000)) << "stress-ng is needed";
    // Until its worker runs.
    const QString children = QStringLiteral("/proc/%1/task/%1/children").arg(stress.processId());
    // A started process isn't yet a loaded core: the load comes from a child, so the measurement
    // waits until one is listed.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QFile list(children);
            return list.open(QIODevice::ReadOnly) && !list.readAll().trimmed().isEmpty();
        },
        10000));
    model.startMonitoring();
    // The span the two samples measure, with the worker busy all through it: load on purpose, not a wait.
    QTest::qWait(2000);
    // The manual clock fires the sample; the two real seconds before it are what moved the
    // kernel's counters.
    clock.advance(1.0);
    stress.waitForFinished(10000);
    // One busy core of n is 100 / n percent, and half of that is enough here: with 4 cores, 12.5
    // out of 25.
    EXPECT_GE(model.cpuUsage(), 100.0 / (2 * cores));
}

} // namespace
} // namespace larkspire
