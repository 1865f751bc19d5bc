/*
 * Runs the usage view model over a small Codex log stamped with the present and checks when it
 * reads, what it reports and how it shows the counts. Reads finish asynchronously, so the tests
 * spin the event loop until a refresh calls back. Settings are held in memory and shared by the
 * models of a test, so a second model sees the first one's choice. The last tests turn to the
 * compact number format and to the suggestion made from a summary.
 */
#include "Features/AIUsage/AIUsageViewModel.h"
#include "Core/Events/CandidateSink.h"
#include "Features/AIUsage/AIUsageFeatureModule.h"

#include "Support/InMemoryUserDefaults.h"
#include "Support/RecordingCandidates.h"
#include "Support/TemporaryFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>

#include <unistd.h>

namespace larkspire {
namespace {

class AIUsageViewModelTest : public ::testing::Test {
protected:
    AIUsageViewModelTest()
    {
        QDir().mkpath(codexRoot);
        QFile log(codexRoot + QStringLiteral("/today.jsonl"));
        EXPECT_TRUE(log.open(QIODevice::WriteOnly));
        // 12,000 and 345 make the 12,345 tokens that the tests look for. The reader gets no clock
        // here, so the stamp has to be the real time.
        log.write(
            QStringLiteral(
                R"({"timestamp":"%1","type":"event_msg","payload":{"type":"token_count","info":{"total_token_usage":{"input_tokens":12000,"output_tokens":345}}}})")
                .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate))
                .toUtf8()
            + '\n');
    }
    AIUsageReader reader() const { return AIUsageReader({std::nullopt, {}, codexRoot, claudeRoot}); }
    // Refreshes and waits for the read it starts, if any.
    void refresh(AIUsageViewModel& model, bool force, const QDateTime& now)
    {
        bool done = false;
        // The callback also comes when the refresh is throttled and reads nothing; the wait below
        // would otherwise run into its ten seconds.
        model.refresh(force, now, [&done] { done = true; });
        ASSERT_TRUE(QTest::qWaitFor([&done] { return done; }, 10000));
    }

    testing::TemporaryFolder home;
    QString codexRoot = home.file(QStringLiteral(".codex/sessions"));
    QString claudeRoot = home.file(QStringLiteral(".claude/projects"));
    testing::InMemoryUserDefaults defaults;
    QList<std::pair<AIUsageTool, AIUsageSummary>> updates;
};

TEST_F(AIUsageViewModelTest, ReadsAtMostOncePerFiveMinutesUnlessForced)
{
    AIUsageViewModel model(reader(), defaults);
    model.setOnUpdate([this](AIUsageTool tool, const AIUsageSummary& summary) { updates.append({tool, summary}); });
    EXPECT_EQ(model.tool(), AIUsageTool::codex);
    const QDateTime start = QDateTime::currentDateTimeUtc();
    refresh(model, false, start);
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(model.summary().totalTokens(), 12345);
    EXPECT_EQ(model.totalText(), QStringLiteral("12.3K"));
    EXPECT_EQ(model.todayText(), QStringLiteral("12.3K"));
    // One value for each day of the window, days without usage included, with today last.
    EXPECT_EQ(model.dailyValues().size(), 30);
    EXPECT_EQ(model.dailyValues().last().toDouble(), 12345);
    EXPECT_FALSE(model.isLoading());

    // The five minutes run from the time given to the last read: 299 seconds later is too early,
    // 300 is enough.
    refresh(model, false, start.addSecs(299));
    EXPECT_EQ(updates.size(), 1);
    refresh(model, false, start.addSecs(300));
    EXPECT_EQ(updates.size(), 2);
    refresh(model, true, start.addSecs(301));
    EXPECT_EQ(updates.size(), 3);

    // A forced refresh while a read runs starts nothing.
    bool firstDone = false;
    model.refresh(true, start.addSecs(400), [&firstDone] { firstDone = true; });
    EXPECT_TRUE(model.isLoading());
    bool secondDone = false;
    model.refresh(true, start.addSecs(401), [&secondDone] { secondDone = true; });
    // Checked without waiting: a refresh that finds a read running calls back before it returns.
    EXPECT_TRUE(secondDone);
    ASSERT_TRUE(QTest::qWaitFor([&firstDone] { return firstDone; }, 10000));
    EXPECT_EQ(updates.size(), 4);
}

TEST_F(AIUsageViewModelTest, SwitchingAgentsDropsTheRunningReadAndIsKept)
{
    defaults.setValue(AIUsageViewModel::toolKey(), QStringLiteral("Codex"));
    AIUsageViewModel model(reader(), defaults);
    model.setOnUpdate([this](AIUsageTool tool, const AIUsageSummary& summary) { updates.append({tool, summary}); });
    EXPECT_EQ(model.tool(), AIUsageTool::codex);
    // Choosing the agent already chosen is no change: nothing is reported and the stored text
    // stays as it was.
    model.select(AIUsageTool::codex);
    EXPECT_TRUE(updates.isEmpty());
    EXPECT_EQ(defaults.storedValue(AIUsageViewModel::toolKey()), QVariant(QStringLiteral("Codex")));

    bool abandoned = false;
    model.refresh(true, QDateTime::currentDateTimeUtc(), [&abandoned] { abandoned = true; });
    model.select(AIUsageTool::claudeCode);
    // All of this holds at once, while the read started above may still run. Its callback comes
    // later all the same, but its result is neither kept nor reported: the one update is for the
    // agent switched to.
    EXPECT_FALSE(model.isLoading());
    EXPECT_FALSE(model.isInstalled());
    EXPECT_EQ(model.summary(), AIUsageSummary {});
    EXPECT_EQ(defaults.value(AIUsageViewModel::toolKey()), QVariant(QStringLiteral("claudeCode")));
    ASSERT_TRUE(QTest::qWaitFor([&abandoned] { return abandoned; }, 10000));
    EXPECT_EQ(model.summary(), AIUsageSummary {});
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates[0].first, AIUsageTool::claudeCode);

    // The agent's folder is missing: empty, not loading, told, and the throttle untouched.
    refresh(model, false, QDateTime::currentDateTimeUtc());
    EXPECT_EQ(updates.size(), 2);
    EXPECT_FALSE(model.isLoading());
    QDir().mkpath(claudeRoot);
    // Not forced and right after the last refresh, so it would be turned away had that one counted
    // as a read. The folder found now is empty: installed, but without days.
    refresh(model, false, QDateTime::currentDateTimeUtc());
    EXPECT_TRUE(model.isInstalled());
    EXPECT_FALSE(model.hasDays());

    AIUsageViewModel reopened(reader(), defaults);
    EXPECT_EQ(reopened.tool(), AIUsageTool::claudeCode);
}

// The bytes this process has read so far, from files and pipes alike.
qint64 bytesReadByThisProcess()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : io.readAll().split('\n')) {
        // Seven characters stand before the number. -1 is returned for a file or field that is not
        // there, and the caller checks for it.
        if (line.startsWith("rchar: ")) {
            return line.mid(7).toLongLong();
        }
    }
    return -1;
}

TEST_F(AIUsageViewModelTest, AQuitDuringAReadEndsItWithinASecond)
{
    // The largest log read, under the most names read: minutes of decoding.
    const QByteArray line
        = QStringLiteral(
              R"({"timestamp":"%1","type":"event_msg","payload":{"type":"token_count","info":{"total_token_usage":{"input_tokens":12000,"output_tokens":345}}}})")
              .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate))
              .toUtf8()
        + '\n';
    const QString largest = codexRoot + QStringLiteral("/largest.jsonl");
    {
        QFile log(largest);
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        // Whole lines in blocks of at most 1 MiB, written while another block fits, so the log
        // stays within the size that is still read.
        const QByteArray block = line.repeated(int(1048576 / line.size()));
        while (log.size() + block.size() <= AIUsageReader::largestFile) {
            ASSERT_EQ(log.write(block), block.size());
        }
    }
    // Hard links give the other names the same bytes, so the disk holds one log while the reader
    // has to go through it again for each name. Counting from 1 leaves room for the file itself.
    for (int name = 1; name < AIUsageReader::fileLimit; ++name) {
        ASSERT_EQ(::link(QFile::encodeName(largest).constData(),
                      QFile::encodeName(codexRoot + QStringLiteral("/copy%1.jsonl").arg(name)).constData()),
            0);
    }

    auto model = std::make_unique<AIUsageViewModel>(reader(), defaults);
    const qint64 before = bytesReadByThisProcess();
    ASSERT_GE(before, 0);
    model->refreshNow(true);
    ASSERT_TRUE(model->isLoading());
    // One log read whole: its lines are being decoded.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return bytesReadByThisProcess() - before >= AIUsageReader::largestFile / 2; }, 120000));

    QElapsedTimer quit;
    quit.start();
    // Destroying the model has to stop the read, not wait for its end; a quit would hang for as
    // long as the decoding lasts.
    model.reset();
    EXPECT_LT(quit.elapsed(), 1000);
    // What the stopped read hands back finds no model.
    QCoreApplication::sendPostedEvents();
}

TEST_F(AIUsageViewModelTest, CompactCountsStayPointedInAnyLocale)
{
    // The unit is picked before rounding, so 999,999 is divided by a thousand and shown as
    // 1000.0K. Below 1,000 the number stands as it is, negative ones included; thousands get one
    // decimal, millions two.
    const std::pair<qint64, const char*> counts[] = {{0, "0"}, {-5, "-5"}, {999, "999"}, {1000, "1.0K"},
        {12345, "12.3K"}, {999999, "1000.0K"}, {1000000, "1.00M"}, {1234567, "1.23M"}};
    // A German locale of our own, so that the C library's formatting would write commas.
    testing::TemporaryFolder locales;
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"),
        {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
            locales.file(QStringLiteral("de_DE.UTF-8"))});
    ASSERT_TRUE(localedef.waitForFinished(60000));
    ASSERT_EQ(localedef.exitCode(), 0) << localedef.readAllStandardError().toStdString();
    // Set before `setlocale`, which looks there for the locale. Both are settings of the whole
    // process, so the test undoes them at its end for those that follow.
    qputenv("LOCPATH", QFile::encodeName(locales.path()));
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 12.3);
    // Shows that the C library really writes commas now; without that the checks below would prove
    // nothing.
    EXPECT_STREQ(probe, "12,3");
    for (const auto& [count, text] : counts) {
        EXPECT_EQ(AIUsageViewModel::compact(count), QString::fromLatin1(text)) << count;
    }
    std::setlocale(LC_NUMERIC, "C");
    qunsetenv("LOCPATH");
}

TEST_F(AIUsageViewModelTest, TodaysTokensBecomeASuggestionOrWithdrawIt)
{
    testing::RecordingCandidates candidates;
    const QTimeZone zone = QTimeZone::utc();
    const QDateTime now(QDate(2025, 11, 15), QTime(12, 0), zone);
    AIUsageSummary summary;
    summary.days = {{QDate(2025, 11, 15).startOfDay(zone), 1200000, 34567, 0, 1}};
    AIUsageFeatureModule::suggest(candidates, AIUsageTool::claudeCode, summary, now, zone);
    ASSERT_EQ(candidates.submitted.size(), 1);
    const CandidateEvent& candidate = candidates.submitted[0];
    EXPECT_EQ(candidate.module, ModuleID::aiUsage);
    EXPECT_EQ(candidate.title, QStringLiteral("Claude Code \u00B7 1.23M tokens today"));
    EXPECT_EQ(candidate.detail, QStringLiteral("Local usage estimate from session logs"));
    // Holds the exact count, 1,200,000 + 34,567, so it changes with each new token even while the
    // rounded title stays the same.
    EXPECT_EQ(candidate.contentHash, QStringLiteral("aiUsage.claudeCode.1234567"));
    EXPECT_EQ(candidate.deterministicPriority, 8);
    EXPECT_EQ(candidate.expiresAt, now.addSecs(1800));
    EXPECT_FALSE(candidate.action);

    // A day later the summary has no entry for that day, so the module's suggestion is withdrawn
    // instead of replaced by a zero.
    AIUsageFeatureModule::suggest(candidates, AIUsageTool::codex, summary, now.addDays(1), zone);
    EXPECT_EQ(candidates.removed, QList<ModuleID> {ModuleID::aiUsage});
}

} // namespace
} // namespace larkspire
