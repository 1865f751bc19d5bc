#include "Features/Downloads/FolderFileDownloadMonitor.h"
#include "Foundation/EventLoopScheduler.h"
#include "Platform/InactiveFileTreeWatching.h"
#include "Platform/Linux/InotifyFileTreeWatching.h"

#include "Support/PendingTaskScheduler.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"
#include "Support/WatchedFolderLoss.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace larkspire {
namespace {

// A downloading program: grows each named file by 64 KiB every 0.1 s for
// `seconds`, then, right after the last write, gives each its final name (the
// name without its last suffix).
const char* const growingDownloads = R"(
import os, sys, time
folder, seconds, names = sys.argv[1], float(sys.argv[2]), sys.argv[3:]
end = time.time() + seconds
while True:
    for name in names:
        with open(os.path.join(folder, name), "ab") as f:
            f.write(b"x" * 65536)
    if time.time() >= end:
        break
    time.sleep(0.1)
for name in names:
    os.rename(os.path.join(folder, name), os.path.join(folder, name.rsplit(".", 1)[0]))
)";

class FolderFileDownloadMonitorTest : public ::testing::Test {
protected:
    FolderFileDownloadMonitorTest()
    {
        monitor.setSnapshotHandler([this](const DownloadList& list) { lists.append(list); });
    }
    ~FolderFileDownloadMonitorTest() override { stopDownloading(); }

    void startDownloading(double seconds, const QStringList& names)
    {
        downloader.start(QStringLiteral("python3"),
            QStringList {
                QStringLiteral("-c"), QString::fromUtf8(growingDownloads), folder.path(), QString::number(seconds)}
                + names);
        ASSERT_TRUE(downloader.waitForStarted()) << "python3 is not installed";
        // Timed from the first write: the interpreter may take a while to start.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(folder.file(names.first())); }, 60000));
    }
    void stopDownloading()
    {
        if (downloader.state() != QProcess::NotRunning) {
            downloader.kill();
            downloader.waitForFinished();
        }
    }
    QStringList lastNames() const
    {
        QStringList names;
        if (!lists.isEmpty()) {
            for (const DownloadModel& item : lists.last()) {
                names.append(item.displayName);
            }
        }
        names.sort();
        return names;
    }

    testing::TemporaryFolder folder;
    EventLoopScheduler scheduler;
    testing::PendingTaskScheduler monitorTasks {scheduler};
    InotifyFileTreeWatching watching {0.3, InotifyFileTreeWatching::Reach::directEntries};
    FolderFileDownloadMonitor monitor {DownloadFolderListing({folder.path()}, nullptr), watching, monitorTasks};
    QList<DownloadList> lists;
    QProcess downloader;
};

TEST_F(FolderFileDownloadMonitorTest, GrowingPartialFilesShowWithinAScanAndLeaveAtTheirRename)
{
    monitor.startMonitoring();
    ASSERT_TRUE(monitor.isWatching());
    startDownloading(2.0, {QStringLiteral("disk.iso.crdownload"), QStringLiteral("movie.mkv.part")});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return lastNames() == QStringList {QStringLiteral("disk.iso"), QStringLiteral("movie.mkv")}; }, 1500));
    const DownloadModel shown = lists.last().first();
    EXPECT_GT(shown.byteCount, 0);
    EXPECT_GT(shown.bytesPerSecond, 0);
    EXPECT_TRUE(shown.isTemporaryFile);
    EXPECT_TRUE(downloader.waitForFinished(5000));
    // Renamed to their final names, which do not grow any more: gone once their last reading was shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lists.isEmpty() && lists.last().isEmpty(); }, 3000));
    const qsizetype delivered = lists.size();
    // A partial file made now is reported after the renames: what they still prompt comes before it.
    testing::writeFile(folder.file(QStringLiteral("later.bin.part")), QByteArray(1000, 'l'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists.size() > delivered && !lists.last().isEmpty(); }, 10000));
    EXPECT_EQ(lists.size(), delivered + 1) << "an unchanged empty list is not handed on again";
}

TEST_F(FolderFileDownloadMonitorTest, WhileAPartialFileGrowsItShowsARateAndLastTheSizeItHadAtItsRename)
{
    monitor.startMonitoring();
    startDownloading(2.0, {QStringLiteral("clip.mp4.part")});
    QElapsedTimer writing;
    writing.start();
    ASSERT_TRUE(downloader.waitForFinished(10000));
    const qint64 finalSize = QFileInfo(folder.file(QStringLiteral("clip.mp4"))).size();
    const double rate = static_cast<double>(finalSize) * 1000.0 / static_cast<double>(writing.elapsed());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lists.isEmpty() && lists.last().isEmpty(); }, 3000));
    lists.removeLast();
    ASSERT_FALSE(lists.isEmpty());
    QList<qint64> speeds;
    for (const DownloadList& list : std::as_const(lists)) {
        ASSERT_EQ(list.size(), 1);
        EXPECT_GT(list.first().bytesPerSecond, 0) << "at " << list.first().byteCount << " bytes";
        speeds.append(list.first().bytesPerSecond);
    }
    // Each speed is the growth over the time since the look before, which need not be a whole number of
    // writes; most are near the rate.
    std::sort(speeds.begin(), speeds.end());
    const auto typical = static_cast<double>(speeds[speeds.size() / 2]);
    EXPECT_GT(typical, rate / 2);
    EXPECT_LT(typical, rate * 2);
    // The rename came with the last write: the figure shown last is the one of the file's last size.
    const DownloadModel last = lists.last().first();
    EXPECT_EQ(last.byteCount, finalSize);
    EXPECT_EQ(last.displayName, QStringLiteral("clip.mp4"));
}

TEST_F(FolderFileDownloadMonitorTest, AStopHandsNothingMoreAndARestartTakesANewBaseline)
{
    monitor.startMonitoring();
    monitor.startMonitoring();
    startDownloading(5.0, {QStringLiteral("big.bin.part")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastNames() == QStringList {QStringLiteral("big.bin")}; }, 1500));
    monitor.stopMonitoring();
    EXPECT_FALSE(monitor.isWatching());
    const qsizetype delivered = lists.size();
    // The stop ended the watch and the timed looks: once the scans asked for before it have run and
    // handed over, nothing more can come.
    EXPECT_EQ(monitorTasks.pendingCount(), 0);
    monitor.waitUntilScansRan();
    QCoreApplication::processEvents();
    EXPECT_EQ(lists.size(), delivered);

    // Still being written at the restart's baseline: shown again at once.
    monitor.startMonitoring();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists.size() > delivered && !lists.last().isEmpty(); }, 1500));
    EXPECT_EQ(lastNames(), QStringList {QStringLiteral("big.bin")});
}

TEST_F(FolderFileDownloadMonitorTest, AnEntryMadeAfterTheFirstLooksIsFoundThroughTheWatch)
{
    testing::writeFile(folder.file(QStringLiteral("old.iso.part")), QByteArray(1000, 'o'));
    QFile old(folder.file(QStringLiteral("old.iso.part")));
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    old.close();
    monitor.startMonitoring();
    ASSERT_TRUE(monitor.isWatching());
    // Past the baseline and the look 0.25 s after the start; nothing shows, so no timed look runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return monitorTasks.pendingCount() == 0; }, 10000));
    monitor.waitUntilScansRan();
    QCoreApplication::processEvents();
    EXPECT_EQ(monitorTasks.pendingCount(), 0);
    EXPECT_TRUE(lists.isEmpty());
    testing::writeFile(folder.file(QStringLiteral("new.zip.part")), QByteArray(1000, 'n'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastNames() == QStringList {QStringLiteral("new.zip")}; }, 1500));
}

TEST_F(FolderFileDownloadMonitorTest, WithoutAWatchTheTimedLooksStillFindDownloads)
{
    InactiveFileTreeWatching unwatched;
    FolderFileDownloadMonitor timed {DownloadFolderListing({folder.path()}, nullptr), unwatched, scheduler};
    QList<DownloadList> seen;
    timed.setSnapshotHandler([&](const DownloadList& list) { seen.append(list); });
    timed.startMonitoring();
    EXPECT_FALSE(timed.isWatching());
    testing::writeFile(folder.file(QStringLiteral("late.zip.part")), QByteArray(1000, 'z'));
    // The look 0.25 s after the start finds it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.isEmpty() && seen.last().size() == 1; }, 1000));
    EXPECT_EQ(seen.last().first().displayName, QStringLiteral("late.zip"));
}

// The download folder goes and comes back while the monitor runs; a download then grows in it.
class FolderFileDownloadMonitorFolderLossTest : public ::testing::Test {
protected:
    FolderFileDownloadMonitorFolderLossTest()
    {
        monitor.setSnapshotHandler([this](const DownloadList& list) { lists.append(list); });
    }

    // Grows `name` in the download folder, a little at each look, until the monitor shows it.
    bool showsWhileGrowing(const QString& name)
    {
        const QString path = downloads + u'/' + name;
        return QTest::qWaitFor(
            [&] {
                QFile file(path);
                if (file.open(QIODevice::Append)) {
                    file.write(QByteArray(4096, 'd'));
                }
                return !lists.isEmpty() && !lists.last().isEmpty() && lists.last().first().url.toLocalFile() == path;
            },
            5000);
    }

    testing::TemporaryFolder folder;
    QString downloads = folder.file(QStringLiteral("Downloads"));
    EventLoopScheduler scheduler;
    InotifyFileTreeWatching watching {0.3, InotifyFileTreeWatching::Reach::directEntries};
    FolderFileDownloadMonitor monitor {DownloadFolderListing({downloads}, nullptr), watching, scheduler};
    QList<DownloadList> lists;
};

TEST_F(FolderFileDownloadMonitorFolderLossTest, AFolderMadeAfterTheStartIsWatchedOnceItIsMade)
{
    monitor.startMonitoring();
    ASSERT_TRUE(monitor.isWatching());
    ASSERT_TRUE(testing::remakeFolder(downloads));
    EXPECT_TRUE(showsWhileGrowing(QStringLiteral("first.iso.part")));
}

TEST_F(FolderFileDownloadMonitorFolderLossTest, AFolderDeletedOrRenamedAndMadeAgainIsWatchedAgain)
{
    ASSERT_TRUE(testing::remakeFolder(downloads));
    monitor.startMonitoring();
    ASSERT_TRUE(showsWhileGrowing(QStringLiteral("before.iso.part")));
    for (const testing::FolderLoss loss : testing::folderLosses) {
        SCOPED_TRACE(testing::folderLossName(loss));
        ASSERT_TRUE(testing::loseFolder(downloads, loss));
        // What the folder held went with it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return lists.last().isEmpty(); }, 5000));
        ASSERT_TRUE(testing::remakeFolder(downloads));
        EXPECT_TRUE(showsWhileGrowing(QStringLiteral("after.iso.part")));
        QFile::remove(downloads + QStringLiteral("/after.iso.part"));
    }
}

} // namespace
} // namespace larkspire
