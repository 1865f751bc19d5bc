/*
 * Runs the agent session monitor on real log files in a temporary folder and checks the lists of
 * sessions it publishes. Helpers append log lines stamped with a chosen time and can push a file's
 * modification time back. The fixture collects each list on the main thread, and its tests spin
 * the event loop until the latest list shows the expected titles, newest activity first. A second
 * group swaps the inotify watch for one whose batches the test delivers itself, and the last test
 * covers the inactive monitor's single answer.
 */
#include "Features/CodingAgents/AgentSessionMonitor.h"
#include "Foundation/MainThread.h"
#include "Foundation/UtcZone.h"
#include "Platform/Linux/InotifyFileTreeWatching.h"

#include "Support/TemporaryFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspire {
namespace {

// A log line of each agent that counts as activity now.
QByteArray monitorLine(AIUsageTool tool, const QString& title, double at)
{
    const QString stamp = QDateTime::fromMSecsSinceEpoch(qint64(at * 1000), utcZone()).toString(Qt::ISODateWithMs);
    if (tool == AIUsageTool::claudeCode) {
        return QStringLiteral(R"({"type":"user","timestamp":"%1","message":{"content":"%2"}})")
                   .arg(stamp, title)
                   .toUtf8()
            + '\n';
    }
    return QStringLiteral(R"({"type":"event_msg","timestamp":"%1","payload":{"type":"user_message","message":"%2"}})")
               .arg(stamp, title)
               .toUtf8()
        + '\n';
}

// Returns void because the ASSERT macros need it; a failed one leaves only this helper, and the
// calling test runs on. Missing parent folders are made first, and a second call on the same path
// adds to the file instead of replacing it.
void monitorAppend(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
    ::close(fd);
}

// Has to run after the last append, since a write sets the modification time to now again.
// Dropping the fraction can only make the file older: an age of 601 becomes something from 601 up
// to 602 seconds.
void monitorSetAge(const QString& path, double secondsAgo)
{
    const double at = double(QDateTime::currentMSecsSinceEpoch()) / 1000 - secondsAgo;
    timespec times[2];
    times[0].tv_sec = times[1].tv_sec = time_t(at);
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

class AgentSessionMonitorTest : public ::testing::Test {
protected:
    static double wallNow() { return double(QDateTime::currentMSecsSinceEpoch()) / 1000; }

    // Returns once a first list has arrived. The callback is set before monitoring starts so that
    // no list goes by unrecorded, and the short sweep lets tests wait for several sweeps within
    // their five seconds.
    void start(std::optional<QString> claudeRoot = std::nullopt, double sweep = 0.3)
    {
        monitor = std::make_unique<AgentSessionMonitor>(watching,
            AgentSessionMonitor::Options {
                claudeRoot.value_or(claude), codex, [this] { return wallNow() + skew; }, sweep});
        monitor->setOnSessionsChange([this](const QList<AgentSession>& sessions) {
            EXPECT_TRUE(isMainThread());
            published.append(sessions);
        });
        monitor->startMonitoring();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !published.isEmpty(); }, 5000));
    }
    QStringList titles() const
    {
        QStringList result;
        for (const AgentSession& session : published.isEmpty() ? QList<AgentSession> {} : published.last()) {
            result.append(session.title.value_or(QString()));
        }
        return result;
    }
    // Compares the whole list, order included, so an unexpected extra session fails too. Waiting
    // this way also runs the event loop, without which the monitor's posted lists would not
    // arrive.
    bool waitForTitles(const QStringList& expected, int milliseconds = 5000)
    {
        return QTest::qWaitFor([&] { return titles() == expected; }, milliseconds);
    }

    testing::TemporaryFolder home;
    QString claude = home.file(QStringLiteral(".claude/projects"));
    QString codex = home.file(QStringLiteral(".codex/sessions"));
    // Added to the clock given to the monitor, so a test can age sessions without waiting. Atomic
    // because the monitor has a thread of its own.
    std::atomic<double> skew = 0;
    InotifyFileTreeWatching watching {0.05};
    std::unique_ptr<AgentSessionMonitor> monitor;
    QList<QList<AgentSession>> published;
};

TEST_F(AgentSessionMonitorTest, FollowsRecentLogsAndWhatIsWrittenLater)
{
    const QString recent = claude + QStringLiteral("/proj/recent.jsonl");
    const QString stale = claude + QStringLiteral("/proj/stale.jsonl");
    monitorAppend(recent, monitorLine(AIUsageTool::claudeCode, QStringLiteral("Recent"), wallNow() - 5));
    monitorAppend(stale, monitorLine(AIUsageTool::claudeCode, QStringLiteral("Stale"), wallNow() - 5));
    // The line inside is stamped only five seconds ago, so it is the modification time alone that
    // keeps this log out.
    monitorSetAge(stale, 601);
    // This and the next two logs are fresh and would be listed ahead of Recent; they must be
    // passed over for their subagents folder, their .json suffix and their hidden folder.
    monitorAppend(claude + QStringLiteral("/proj/subagents/sub.jsonl"),
        monitorLine(AIUsageTool::claudeCode, QStringLiteral("Sub"), wallNow()));
    monitorAppend(claude + QStringLiteral("/proj/notes.json"),
        monitorLine(AIUsageTool::claudeCode, QStringLiteral("Json"), wallNow()));
    monitorAppend(claude + QStringLiteral("/.hidden/h.jsonl"),
        monitorLine(AIUsageTool::claudeCode, QStringLiteral("Hidden"), wallNow()));
    QDir().mkpath(codex);
    start();
    EXPECT_EQ(titles(), QStringList {"Recent"});

    // An append to the stale log makes it a session; a folder made later is watched at once.
    monitorAppend(stale, monitorLine(AIUsageTool::claudeCode, QStringLiteral("Stale"), wallNow() - 1));
    ASSERT_TRUE(waitForTitles({"Stale", "Recent"}));
    monitorAppend(claude + QStringLiteral("/later/deep/new.jsonl"),
        monitorLine(AIUsageTool::claudeCode, QStringLiteral("New"), wallNow()));
    ASSERT_TRUE(waitForTitles({"New", "Stale", "Recent"}));
    monitorAppend(codex + QStringLiteral("/2025/03/01/rollout.jsonl"),
        monitorLine(AIUsageTool::codex, QStringLiteral("Codex"), wallNow() + 1));
    ASSERT_TRUE(waitForTitles({"Codex", "New", "Stale", "Recent"}));
    EXPECT_EQ(published.last().first().tool, AIUsageTool::codex);

    // Replaced by rename, then deleted.
    const QString replacement = home.file(QStringLiteral("replacement"));
    // Written outside both roots, so the monitor first meets it through the rename.
    monitorAppend(replacement, monitorLine(AIUsageTool::claudeCode, QStringLiteral("R"), wallNow() + 2));
    ASSERT_EQ(::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(recent).constData()), 0);
    ASSERT_TRUE(waitForTitles({"R", "Codex", "New", "Stale"}));
    ASSERT_EQ(::unlink(QFile::encodeName(stale).constData()), 0);
    ASSERT_TRUE(waitForTitles({"R", "Codex", "New"}));

    // Sessions older than the window leave at the next sweep.
    skew = 700;
    // No file changes at this point, so only the sweep's look at the shifted clock can empty the
    // list.
    ASSERT_TRUE(waitForTitles({}));

    const qsizetype before = published.size();
    monitor->stopMonitoring();
    ASSERT_TRUE(QTest::qWaitFor([&] { return published.size() == before + 1; }, 5000));
    monitor->stopMonitoring();
    monitor->waitUntilIdle();
    // What the monitor's thread handed over is posted to this one: it all runs here.
    QCoreApplication::processEvents();
    EXPECT_EQ(published.size(), before + 1);
}

TEST_F(AgentSessionMonitorTest, ARootMadeLaterIsWatchedFromTheNextSweep)
{
    // The other root is watched from the start; the one made later joins it.
    QDir().mkpath(claude);
    start();
    EXPECT_TRUE(titles().isEmpty());
    monitorAppend(
        codex + QStringLiteral("/a.jsonl"), monitorLine(AIUsageTool::codex, QStringLiteral("First"), wallNow()));
    // Each sweep publishes: once what came before the root was made is in, the second sweep still to
    // publish began after it.
    QCoreApplication::processEvents();
    // Queued lists are taken in before counting. With a count of 3 the wait ends at 5: the fourth
    // list may come from a sweep that began before the root existed, the fifth cannot.
    const qsizetype sweeps = published.size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return published.size() >= sweeps + 2; }, 5000));
    // Gives the new watch a change to report, so the test does not depend on the sweep reading
    // what was already there.
    monitorAppend(
        codex + QStringLiteral("/a.jsonl"), monitorLine(AIUsageTool::codex, QStringLiteral("First"), wallNow()));
    ASSERT_TRUE(waitForTitles({"First"}));
    monitorAppend(claude + QStringLiteral("/p/b.jsonl"),
        monitorLine(AIUsageTool::claudeCode, QStringLiteral("Second"), wallNow() + 1));
    ASSERT_TRUE(waitForTitles({"Second", "First"}));
}

TEST_F(AgentSessionMonitorTest, ARootReachedThroughALinkKeepsItsAgent)
{
    const QString real = home.file(QStringLiteral("real-claude"));
    QDir().mkpath(real);
    const QString link = home.file(QStringLiteral("linked-claude"));
    ASSERT_EQ(::symlink(QFile::encodeName(real).constData(), QFile::encodeName(link).constData()), 0);
    // The monitor is given the link while the log is written under the real folder; the session
    // must still be matched to its root, and its id is the real path.
    start(link);
    monitorAppend(
        real + QStringLiteral("/p/s.jsonl"), monitorLine(AIUsageTool::claudeCode, QStringLiteral("Linked"), wallNow()));
    ASSERT_TRUE(waitForTitles({"Linked"}));
    EXPECT_EQ(published.last().first().tool, AIUsageTool::claudeCode);
    EXPECT_EQ(published.last().first().id, real + QStringLiteral("/p/s.jsonl"));
}

class HandedAgentLogWatch final : public FileTreeWatch { };

// A watch whose batches the test hands over, as a watch that lost changes reports them.
class HandedAgentLogBatches final : public FileTreeWatching {
public:
    // Keeps the latest folders and callback, replacing earlier ones. Locked because the monitor
    // may call in from its own thread while the test reads.
    std::unique_ptr<FileTreeWatch> watch(const QStringList& folders, Batch onChange) override
    {
        const std::lock_guard lock(mutex_);
        watched_ = folders;
        onChange_ = std::move(onChange);
        return std::make_unique<HandedAgentLogWatch>();
    }
    QStringList watched() const
    {
        const std::lock_guard lock(mutex_);
        return watched_;
    }
    // Calls back outside the lock on a copy, since a callback that asked for a new watch would
    // otherwise block on the same mutex. A watch must have been asked for first.
    void deliver(const QStringList& paths)
    {
        Batch onChange;
        {
            const std::lock_guard lock(mutex_);
            onChange = onChange_;
        }
        onChange(paths);
    }

private:
    mutable std::mutex mutex_;
    QStringList watched_;
    Batch onChange_;
};

TEST(AgentSessionMonitorLostChangesTest, ABatchNamingAWatchedFolderReadsEveryRecentLogAgain)
{
    testing::TemporaryFolder home;
    const QString claude = home.file(QStringLiteral(".claude/projects"));
    const QString log = claude + QStringLiteral("/p/s.jsonl");
    const auto now = [] { return double(QDateTime::currentMSecsSinceEpoch()) / 1000; };
    monitorAppend(log, monitorLine(AIUsageTool::claudeCode, QStringLiteral("Before"), now() - 5));
    HandedAgentLogBatches watching;
    // A sweep of 60, against 0.3 in the fixture, keeps sweeps out of the waits below, so new
    // sessions can only come from delivered batches.
    AgentSessionMonitor monitor(watching, {claude, home.file(QStringLiteral("none")), now, 60});
    QList<AgentSession> shown;
    monitor.setOnSessionsChange([&shown](const QList<AgentSession>& sessions) { shown = sessions; });
    monitor.startMonitoring();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 1; }, 5000));
    EXPECT_EQ(shown.first().title.value_or(QString()), QStringLiteral("Before"));

    // Sessions that started while the watch's queue overflowed: never named one by one.
    ASSERT_FALSE(watching.watched().isEmpty());
    // The new logs go into q, which neither batch names: first only its sibling folder is
    // reported, then the root.
    const QStringList lostBatches[] = {{claude + QStringLiteral("/p")}, {claude}};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const QString title = QStringLiteral("Unseen%1").arg(round);
        monitorAppend(claude + QStringLiteral("/q/%1.jsonl").arg(title),
            monitorLine(AIUsageTool::claudeCode, title, now() + round));
        watching.deliver(lostBatches[round]);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == round + 2; }, 5000));
        EXPECT_EQ(shown.first().title.value_or(QString()), title);
    }
}

TEST(InactiveAgentSessionMonitorTest, HandsOverAnEmptyListAtOnce)
{
    InactiveAgentSessionMonitor monitor;
    int calls = 0;
    monitor.setOnSessionsChange([&calls](const QList<AgentSession>& sessions) {
        EXPECT_TRUE(sessions.isEmpty());
        ++calls;
    });
    monitor.startMonitoring();
    // Checked without running the event loop, so the call has to happen inside startMonitoring.
    EXPECT_EQ(calls, 1);
    monitor.stopMonitoring();
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace larkspire
