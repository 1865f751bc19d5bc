/*
 * Checks how token usage is summed from agent logs, using real files in a temporary folder.
 * Helpers build single log lines, the fixture writes them below one of two roots and sets their
 * modification time, and a reader with a fixed clock and zone gives a summary per day. File times
 * and the default clock both start from noon on 2025-11-15 in Berlin, so a change to one has to be
 * made to the other.
 */
#include "Features/AIUsage/AIUsageReader.h"

#include "Support/TemporaryFolder.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspire {
namespace {

const QTimeZone usageBerlin(QByteArrayLiteral("Europe/Berlin"));

// `usage` goes in as raw JSON, which lets a test pass counters of the wrong type or sign.
QByteArray claudeUsage(const char* stamp, const char* usage)
{
    return QByteArrayLiteral(R"({"type":"assistant","timestamp":")") + stamp + R"(","message":{"usage":)" + usage
        + "}}\n";
}

QByteArray codexTokens(const char* stamp, qint64 input, qint64 output, qint64 cached)
{
    return QStringLiteral(
               R"({"timestamp":"%1","type":"event_msg","payload":{"type":"token_count","info":{"total_token_usage":{"input_tokens":%2,"output_tokens":%3,"cached_input_tokens":%4}}}})")
               .arg(QLatin1StringView(stamp))
               .arg(input)
               .arg(output)
               .arg(cached)
               .toUtf8()
        + '\n';
}

QByteArray codexSession(const char* id)
{
    return QByteArrayLiteral(R"({"timestamp":"2025-11-10T08:00:00Z","type":"session_meta","payload":{"id":")") + id
        + "\"}}\n";
}

class AIUsageReaderTest : public ::testing::Test {
protected:
    // Each call builds a new reader, so nothing carries over from an earlier summary in the same
    // test.
    AIUsageReader reader(QDateTime now = QDateTime(QDate(2025, 11, 15), QTime(12, 0), usageBerlin)) const
    {
        return AIUsageReader({usageBerlin, [now] { return now; }, codexRoot, claudeRoot});
    }
    // Writes a log below the root, modified `hoursAgo` before the readers' now.
    QString write(const QString& root, const QString& name, const QByteArray& bytes, double hoursAgo = 1)
    {
        const QString path = root + u'/' + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closed before the file is aged: bytes still in the buffer would otherwise be written
        // later and set the modification time back to the present.
        file.close();
        age(path, hoursAgo);
        return path;
    }
    // Reckons from the fixed noon even when a test gives its reader another now. It returns void
    // because ASSERT_EQ needs that.
    void age(const QString& path, double hoursAgo)
    {
        const QDateTime when
            = QDateTime(QDate(2025, 11, 15), QTime(12, 0), usageBerlin).addSecs(qint64(-hoursAgo * 3600));
        timespec times[2];
        times[0].tv_sec = times[1].tv_sec = when.toSecsSinceEpoch();
        times[0].tv_nsec = times[1].tv_nsec = 0;
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    }
    static QDateTime day(int month, int dayOfMonth) { return QDate(2025, month, dayOfMonth).startOfDay(usageBerlin); }

    testing::TemporaryFolder home;
    QString codexRoot = home.file(QStringLiteral(".codex/sessions"));
    QString claudeRoot = home.file(QStringLiteral(".claude/projects"));
};

TEST_F(AIUsageReaderTest, ClaudeLinesAddUpPerDayAndBadLinesArePassedOver)
{
    // For 15 November this log gives 10 + 1 = 11 input tokens, 5 output and 3 + 4 + 5 = 12 cached,
    // reads and creations together. The quoted "7", the stamp without a zone and the line with an
    // invalid byte add nothing. The negative count is taken as 0 while the 2 beside it still
    // counts, and the last line counts without its line feed.
    write(claudeRoot, QStringLiteral("p/a.jsonl"),
        claudeUsage("2025-11-15T08:00:00Z",
            R"({"input_tokens":10,"output_tokens":5,"cache_read_input_tokens":3,"cache_creation_input_tokens":4})")
            + claudeUsage("2025-11-15T09:00:00.250Z", R"({"cache_read_input_tokens":5})") + "{}\n\n"
            + claudeUsage("2025-11-15T09:30:00Z", R"({"input_tokens":"7"})")
            + claudeUsage("2025-11-15 09:30", R"({"input_tokens":7})")
            + claudeUsage("2025-11-14T09:30:00Z", R"({"input_tokens":-3,"output_tokens":2})").replace("\n", "\r\n")
            + "{\"timestamp\":\"\xff\",\"message\":{\"usage\":{\"input_tokens\":1}}}\n"
            + claudeUsage("2025-11-15T10:00:00Z", R"({"input_tokens":1,"output_tokens":null})").chopped(1));
    write(claudeRoot, QStringLiteral("q/b.jsonl"), claudeUsage("2025-11-15T11:00:00Z", R"({"output_tokens":100})"));
    write(claudeRoot, QStringLiteral("q/zero.jsonl"), claudeUsage("2025-11-15T11:00:00Z", R"({"input_tokens":0})"));

    const AIUsageSummary summary = reader().summary(AIUsageTool::claudeCode, 30);
    ASSERT_EQ(summary.days.size(), 2);
    // The last number is how many logs gave tokens to the day: `a` and `b` on the 15th, `a` alone
    // on the 14th. The newest day comes first.
    EXPECT_EQ(summary.days[0], (AIUsageDay {day(11, 15), 11, 105, 12, 2}));
    EXPECT_EQ(summary.days[1], (AIUsageDay {day(11, 14), 0, 2, 0, 1}));
    EXPECT_EQ(summary.scannedFiles, 3);
    EXPECT_EQ(summary.skippedFiles, 1);
    EXPECT_EQ(summary.omittedFiles, 0);
    // Cached tokens stay out of the total: 11 + 105 + 0 + 2 = 118.
    EXPECT_EQ(summary.totalTokens(), 118);
    EXPECT_EQ(summary.day(QDateTime(QDate(2025, 11, 15), QTime(23, 0), usageBerlin), usageBerlin)->outputTokens, 105);
    EXPECT_FALSE(summary.day(QDateTime(QDate(2025, 11, 13), QTime(12, 0), usageBerlin), usageBerlin));
}

TEST_F(AIUsageReaderTest, LinesTooCostlyToDecodeArePassedOverAndTheRestCount)
{
    // The usage stands before the content, so a reader that took the counters before checking the
    // whole line would count refused lines too. Each line built here is worth 1,000 tokens, so the
    // sum tells how many got through.
    const auto withContent = [](const char* stamp, const QByteArray& content) {
        QByteArray line(R"({"type":"assistant","timestamp":")");
        line.append(stamp).append(R"(","message":{"usage":{"input_tokens":1000},"content":)");
        return line.append(content).append("}}\n");
    };
    // 70,001 numbers are too many and 60,001 are not, so the limit on values lies between them.
    const QByteArray numbers = '[' + QByteArray("0,").repeated(70'000) + "0]";
    const QByteArray fewerNumbers = '[' + QByteArray("0,").repeated(60'000) + "0]";
    const QByteArray text = '"' + QByteArray(3 * 1048576, 'x') + '"';
    const QByteArray deep = QByteArray(100'000, '[') + QByteArray(100'000, ']');
    write(claudeRoot, QStringLiteral("p/hostile.jsonl"),
        withContent("2025-11-15T08:00:00Z", numbers) + withContent("2025-11-15T08:01:00Z", text)
            + withContent("2025-11-15T08:02:00Z", deep) + withContent("2025-11-15T08:03:00Z", fewerNumbers)
            + claudeUsage("2025-11-15T09:00:00Z", R"({"input_tokens":1})"));
    const AIUsageSummary summary = reader().summary(AIUsageTool::claudeCode, 30);
    ASSERT_EQ(summary.days.size(), 1);
    EXPECT_EQ(summary.days[0].inputTokens, 1001) << "the line of 60,001 numbers and the plain one";
}

TEST_F(AIUsageReaderTest, CountersSaturate)
{
    // The second line adds the largest qint64 to a counter already there, and the total adds two
    // such counters. Plain signed addition would overflow, which is undefined behaviour, so both
    // sums have to stop at the maximum.
    write(claudeRoot, QStringLiteral("big.jsonl"),
        claudeUsage(
            "2025-11-15T08:00:00Z", R"({"input_tokens":9223372036854775807,"output_tokens":9223372036854775807})")
            + claudeUsage("2025-11-15T08:00:01Z", R"({"input_tokens":9223372036854775807})"));
    const AIUsageSummary summary = reader().summary(AIUsageTool::claudeCode, 1);
    ASSERT_EQ(summary.days.size(), 1);
    EXPECT_EQ(summary.days[0].inputTokens, std::numeric_limits<qint64>::max());
    EXPECT_EQ(summary.totalTokens(), std::numeric_limits<qint64>::max());
}

TEST_F(AIUsageReaderTest, CodexTotalsBecomeIncrementsAndResumedSessionsCountOnce)
{
    // Increments are taken against the highest total so far: 100, then 50, nothing for the fall to
    // 120, then 50 up to 200. Measured from 120 the last step would be 80 and the day 230.
    write(codexRoot, QStringLiteral("2025/11/15/one.jsonl"),
        codexTokens("2025-11-15T08:00:00Z", 100, 10, 0) + codexTokens("2025-11-15T08:01:00Z", 150, 10, 0)
            + codexTokens("2025-11-15T08:02:00Z", 120, 10, 0) + codexTokens("2025-11-15T08:03:00Z", 200, 20, 0));
    AIUsageSummary summary = reader().summary(AIUsageTool::codex, 30);
    ASSERT_EQ(summary.days.size(), 1);
    EXPECT_EQ(summary.days[0], (AIUsageDay {day(11, 15), 200, 20, 0, 1}));

    // Two logs of one session; the later one resumes from the earlier one's totals.
    // The logs are ordered by the text of their first stamps, in which
    // "…00.500Z" comes before "…00Z".
    write(codexRoot, QStringLiteral("2025/11/14/first.jsonl"),
        codexSession("S") + codexTokens("2025-11-14T10:00:00.500Z", 1000, 300, 500), 24);
    // Each counter is at least as high as where the first log ended, so this one adds 200, 0 and
    // 100. Ordered by time it would come first, the lower log would count anew and the input would
    // be 2,200.
    write(codexRoot, QStringLiteral("2025/11/14/second.jsonl"),
        codexSession("S") + codexTokens("2025-11-14T10:00:00Z", 1200, 300, 600), 23);
    summary = reader().summary(AIUsageTool::codex, 30);
    ASSERT_EQ(summary.days.size(), 2);
    EXPECT_EQ(summary.days[1], (AIUsageDay {day(11, 14), 1200, 300, 600, 2}));

    // A later log that starts lower does not continue the earlier one.
    write(codexRoot, QStringLiteral("2025/11/14/second.jsonl"),
        codexSession("S") + codexTokens("2025-11-14T10:00:00Z", 900, 300, 600), 23);
    summary = reader().summary(AIUsageTool::codex, 30);
    // The input of 900 is below 1,000, and that one lower counter is enough to count all three in
    // full: 1,000 + 900, 300 + 300 and 500 + 600.
    EXPECT_EQ(summary.days[1], (AIUsageDay {day(11, 14), 1900, 600, 1100, 2}));
}

TEST_F(AIUsageReaderTest, TheWindowStepsInWholeDaysAndLosesTheOldestDayAcrossAnAutumnChange)
{
    // 2025-10-26 has 25 hours in Berlin: 29 steps of 86,400 s back from
    // 2025-11-15 00:00 end at 2025-10-17 01:00, after that day's midnight.
    write(claudeRoot, QStringLiteral("dst.jsonl"),
        claudeUsage("2025-10-17T10:00:00Z", R"({"input_tokens":1})")
            + claudeUsage("2025-10-18T10:00:00Z", R"({"input_tokens":20})")
            + claudeUsage("2025-10-16T21:30:00Z", R"({"input_tokens":1000})"));
    const AIUsageSummary summary = reader().summary(AIUsageTool::claudeCode, 30);
    // The line of 17 October is from noon in Berlin, after the window's start at 01:00, yet its
    // day is left out: what is compared is the day's midnight.
    ASSERT_EQ(summary.days.size(), 1);
    EXPECT_EQ(summary.days[0].day, day(10, 18));
    EXPECT_EQ(summary.days[0].inputTokens, 20);
    // Without a change of time in it the window holds its oldest day.
    const AIUsageSummary plain
        = reader(QDateTime(QDate(2025, 10, 20), QTime(12, 0), usageBerlin)).summary(AIUsageTool::claudeCode, 3);
    ASSERT_EQ(plain.days.size(), 1);
    EXPECT_EQ(plain.days[0].day, day(10, 18));

    // Windows run from 1 to 365 days; outside that the summary is empty, with no file scanned.
    EXPECT_EQ(reader().summary(AIUsageTool::claudeCode, 0), AIUsageSummary {});
    EXPECT_EQ(reader().summary(AIUsageTool::claudeCode, 366), AIUsageSummary {});
    EXPECT_EQ(reader().summary(AIUsageTool::claudeCode, 365).scannedFiles, 1);
    EXPECT_TRUE(reader().summary(AIUsageTool::claudeCode, 1).days.isEmpty());
}

TEST_F(AIUsageReaderTest, WhichFilesAreReadSkippedOrLeftOut)
{
    const QByteArray usage = claudeUsage("2025-11-15T08:00:00Z", R"({"input_tokens":1})");
    // Forty days old, so older than the window: it appears in none of the counts, like the four
    // after it with another suffix or a hidden name.
    write(claudeRoot, QStringLiteral("a/old.jsonl"), usage, 24 * 40);
    write(claudeRoot, QStringLiteral("a/upper.JSONL"), usage);
    write(claudeRoot, QStringLiteral("a/plain.json"), usage);
    write(claudeRoot, QStringLiteral("a/.hidden.jsonl"), usage);
    write(claudeRoot, QStringLiteral(".hidden/inside.jsonl"), usage);
    write(claudeRoot, QStringLiteral("a/ok.jsonl"), usage);
    const QString fifo = claudeRoot + QStringLiteral("/a/fifo.jsonl");
    // Opening a pipe without a writer can block for good, and /dev/zero never ends, so a reader
    // that simply opened and read these names would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = claudeRoot + QStringLiteral("/a/zero.jsonl");
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(zero).constData()), 0);
    QDir().mkpath(claudeRoot + QStringLiteral("/a/folder.jsonl"));
    // Sparse logs at the size limit and one byte over it.
    for (const auto& [name, size] : {std::pair {"a/limit.jsonl", AIUsageReader::largestFile},
             std::pair {"a/over.jsonl", AIUsageReader::largestFile + 1}}) {
        const QString path = write(claudeRoot, QString::fromLatin1(name), {});
        ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), size), 0);
        // Changing the length also sets the modification time to the present, so the age is set
        // again.
        age(path, 1);
    }
    const AIUsageSummary summary = reader().summary(AIUsageTool::claudeCode, 30);
    EXPECT_EQ(summary.days.size(), 1);
    // ok, limit, fifo, zero, folder; the last four give nothing.
    EXPECT_EQ(summary.scannedFiles, 5);
    EXPECT_EQ(summary.skippedFiles, 4);
    EXPECT_EQ(summary.omittedFiles, 1);
}

TEST_F(AIUsageReaderTest, AtMostTheFourHundredNewestLogsAreRead)
{
    for (int i = 0; i < 401; ++i) {
        // The logs are 36 seconds apart, the newest an hour old and the oldest five. None has a
        // session line, so they count separately with one token each, and 400 tokens show that one
        // log was left out.
        write(codexRoot, QStringLiteral("many/%1.jsonl").arg(i), codexTokens("2025-11-15T08:00:00Z", 1, 0, 0),
            1 + i * 0.01);
    }
    const AIUsageSummary summary = reader().summary(AIUsageTool::codex, 30);
    EXPECT_EQ(summary.scannedFiles, 400);
    EXPECT_EQ(summary.omittedFiles, 1);
    EXPECT_EQ(summary.days.value(0).inputTokens, 400);
    EXPECT_TRUE(reader().isInstalled(AIUsageTool::codex));
    EXPECT_FALSE(reader().isInstalled(AIUsageTool::claudeCode));
}

} // namespace
} // namespace larkspire
