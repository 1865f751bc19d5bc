/*
 * Runs a folder scan over real files in a temporary folder and checks which of them it lists as
 * running downloads, and with what size, speed and progress. A test takes a baseline, then writes,
 * renames or links files, and looks again at a clock value it passes in, so seconds go by without
 * waiting. The scan remembers sizes, growth times and shown progress between looks, so the order
 * of baseline, write, notice and look decides the outcome. Extended attributes and a browser's
 * history take the place of the estimate where they exist.
 */
#include "Features/Downloads/DownloadFolderScan.h"
#include "Features/Downloads/DownloadProgressAttribute.h"

#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspire {
namespace {

// Files are aged against `now`, which is read once, and looks are made at `now` plus an offset, so
// both sides of an age limit come from the same number.
class DownloadFolderScanTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return folder.file(name); }
    // Writes `bytes` bytes into `name`, modified `ageMs` before `now`.
    void write(const QString& name, qint64 bytes, qint64 ageMs = 0) const
    {
        // The content is written whole, so a second call with a larger `bytes` is what the scan
        // sees as growth. The time is set afterwards, since writing moves it to the real clock.
        testing::writeFile(path(name), QByteArray(bytes, 'x'));
        age(name, ageMs);
    }
    // A negative `ageMs` puts the time after `now`: -10'600 makes a file look fresh to a look at
    // `now + 11'000`.
    void age(const QString& name, qint64 ageMs) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::fromMSecsSinceEpoch(now - ageMs), QFileDevice::FileModificationTime));
    }
    QStringList names(const DownloadList& list) const
    {
        QStringList shown;
        for (const DownloadModel& item : list) {
            shown.append(item.displayName);
        }
        return shown;
    }

    testing::TemporaryFolder folder;
    qint64 now = QDateTime::currentMSecsSinceEpoch();
    DownloadFolderScan scan {DownloadFolderListing({folder.path()}, nullptr)};
};

TEST_F(DownloadFolderScanTest, APartialFileThatWasAlreadyThereShowsOnlyOnceItGrows)
{
    write(QStringLiteral("old.iso.part"), 4'000'000, 60'000);
    scan.primeBaseline(now);
    EXPECT_TRUE(scan.scan(now).isEmpty());
    write(QStringLiteral("old.iso.part"), 5'000'000);
    const DownloadList list = scan.scan(now + 1000);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].displayName, QStringLiteral("old.iso"));
    EXPECT_EQ(list[0].directoryName, QFileInfo(folder.path()).fileName());
    EXPECT_EQ(list[0].bytesPerSecond, 1'000'000);
    EXPECT_EQ(list[0].url, QUrl::fromLocalFile(path(QStringLiteral("old.iso.part"))));
}

TEST_F(DownloadFolderScanTest, NewPartialFilesShowAtOnceWithTheirEstimate)
{
    scan.primeBaseline(now);
    write(QStringLiteral("big.zip.crdownload"), 1'000'000);
    write(QStringLiteral("empty.bin.part"), 0);
    const DownloadList list = scan.scan(now);
    ASSERT_EQ(list.size(), 2);
    // Seen in the same scan: the larger first.
    EXPECT_EQ(names(list), (QStringList {QStringLiteral("big.zip"), QStringLiteral("empty.bin")}));
    // A new file's whole size counts as growth: six times 1 MB is still to come, so 1 of 7 MB is
    // there.
    EXPECT_NEAR(list[0].progress, 1.0 / 7.0, 1e-12);
    EXPECT_EQ(list[0].estimatedTotalByteCount, 7'000'000);
    // Baseline and look share one clock value, and the speed is then the whole first size.
    EXPECT_EQ(list[0].bytesPerSecond, 1'000'000);
    EXPECT_TRUE(list[0].isTemporaryFile);
    // No bytes give no ratio, so the 8 % floor shows, while the total and the speed stay 0.
    EXPECT_DOUBLE_EQ(list[1].progress, 0.08);
    EXPECT_EQ(list[1].estimatedTotalByteCount, 0);
    EXPECT_EQ(list[1].bytesPerSecond, 0);
}

TEST_F(DownloadFolderScanTest, OrdinaryFilesCountOnlyWhileRecentAndOnceTheyGrow)
{
    scan.primeBaseline(now);
    write(QStringLiteral("stale.pdf"), 1000, 11'000);
    write(QStringLiteral("recent.pdf"), 1000, 5000);
    // Unlike a partial file, an ordinary one needs an earlier reading to be compared with before
    // it can show.
    EXPECT_TRUE(scan.scan(now).isEmpty());
    write(QStringLiteral("stale.pdf"), 2000, 11'000);
    write(QStringLiteral("recent.pdf"), 2000, 0);
    // Both grew by 1000 bytes, but at this look `stale.pdf` is 11.5 s old and `recent.pdf` 0.5 s,
    // so age alone tells them apart.
    EXPECT_EQ(names(scan.scan(now + 500)), QStringList {QStringLiteral("recent.pdf")});
}

TEST_F(DownloadFolderScanTest, ADownloadLeavesWhenItStopsGrowingOrGetsItsFinalName)
{
    scan.primeBaseline(now);
    write(QStringLiteral("movie.mkv.part"), 3'000'000);
    write(QStringLiteral("song.flac.part"), 2'000'000);
    const DownloadList first = scan.scan(now);
    ASSERT_EQ(first.size(), 2);
    // `changedList` hands a list on only when it differs from the one it handed on last, so the
    // same list a second time gives nothing.
    EXPECT_EQ(scan.changedList(first), first);
    EXPECT_EQ(scan.changedList(first), std::nullopt);

    // The rename: the final name is an ordinary file that has not grown since.
    ASSERT_TRUE(QFile::rename(path(QStringLiteral("movie.mkv.part")), path(QStringLiteral("movie.mkv"))));
    // Still within 2.5 s of its last growth, the speed is held for 1.2 s, then dropped.
    const DownloadList held = scan.scan(now + 1000);
    EXPECT_EQ(names(held), QStringList {QStringLiteral("song.flac")});
    // 1000 ms after the growth the speed is still held; at 2000 ms it is past 1.2 s and reads 0,
    // though the download stays listed until 2.5 s.
    EXPECT_EQ(held[0].bytesPerSecond, 2'000'000);
    EXPECT_EQ(scan.scan(now + 2000)[0].bytesPerSecond, 0);

    const DownloadList gone = scan.scan(now + 2600);
    EXPECT_TRUE(gone.isEmpty());
    // An empty list is a change and is handed on as a list; `std::nullopt` means there is nothing
    // new to tell.
    EXPECT_EQ(scan.changedList(gone), DownloadList());
    EXPECT_EQ(scan.changedList(scan.scan(now + 3600)), std::nullopt);
}

// Progress and total are kept apart: the shown progress does not fall, while the total stays at
// the first look's 70 MB, so the two need not agree.
TEST_F(DownloadFolderScanTest, TheEstimateNeverGoesBackWhileTheRateJumps)
{
    scan.primeBaseline(now);
    write(QStringLiteral("slow.iso.part"), 10'000'000);
    EXPECT_NEAR(scan.scan(now)[0].progress, 1.0 / 7.0, 1e-12);
    // Little growth: the remaining share shrinks to its 2 MB floor.
    write(QStringLiteral("slow.iso.part"), 10'100'000);
    // 100 kB grew in one second: six times that is 0.6 MB and 8 % of the size about 0.8 MB, both
    // under the floor.
    const double slow = scan.scan(now + 1000)[0].progress;
    EXPECT_NEAR(slow, 10.1 / 12.1, 1e-12);
    // A burst would give a far lower estimate; the shown one holds.
    write(QStringLiteral("slow.iso.part"), 20'000'000);
    const DownloadModel burst = scan.scan(now + 2000)[0];
    // 9.9 MB of growth would leave 59.4 MB, so 20 of 79.4 MB or about 0.25, against the 0.83
    // already shown.
    EXPECT_DOUBLE_EQ(burst.progress, slow);
    EXPECT_EQ(burst.bytesPerSecond, 9'900'000);
    // The first sighting's total stays until the file outgrows it.
    EXPECT_EQ(burst.estimatedTotalByteCount, 70'000'000);
}

// Links are skipped both in the folder and inside a bundle, which is a directory with a download
// suffix whose size is the sum of the files below it.
TEST_F(DownloadFolderScanTest, LinksAreNeitherFilesNorFoldersAndBundlesFollowNone)
{
    scan.primeBaseline(now);
    // The 9 MB would show up in the result if one of the links to this file were followed.
    write(QStringLiteral("outside.bin"), 9'000'000, 60'000);
    ASSERT_EQ(::symlink(QFile::encodeName(path(QStringLiteral("outside.bin"))).constData(),
                  QFile::encodeName(path(QStringLiteral("linked.iso.part"))).constData()),
        0);
    testing::writeFile(path(QStringLiteral("report.pdf.download/chunk1")), QByteArray(300, 'a'));
    testing::writeFile(path(QStringLiteral("report.pdf.download/deeper/chunk2")), QByteArray(200, 'b'));
    ASSERT_EQ(::symlink(QFile::encodeName(folder.path()).constData(),
                  QFile::encodeName(path(QStringLiteral("report.pdf.download/loop"))).constData()),
        0);
    ASSERT_EQ(::symlink(QFile::encodeName(path(QStringLiteral("outside.bin"))).constData(),
                  QFile::encodeName(path(QStringLiteral("report.pdf.download/big"))).constData()),
        0);
    const DownloadList list = scan.scan(now);
    ASSERT_EQ(names(list), QStringList {QStringLiteral("report.pdf")});
    EXPECT_EQ(list[0].byteCount, 500);
    EXPECT_TRUE(list[0].isTemporaryFile);
}

// With a watch, a look after the baseline checks only the entries followed so
// far and those the watch named; anything else is found by listing the folder.
enum class Learning { notTold, named, changesLost, clockSetBack };

class DownloadFolderScanFollowingChangesTest : public DownloadFolderScanTest,
                                               public ::testing::WithParamInterface<std::pair<Learning, bool>> { };

TEST_P(DownloadFolderScanFollowingChangesTest, ANewEntryIsSeenOnceTheScanLearnsOfIt)
{
    const auto [learning, isSeen] = GetParam();
    scan.primeBaseline(now, DownloadFolderScan::ChangeReports::delivered);
    write(QStringLiteral("late.iso.part"), 1000);
    qint64 at = now + 1000;
    if (learning == Learning::named) {
        scan.noteChanges({path(QStringLiteral("late.iso.part"))});
    } else if (learning == Learning::changesLost) {
        // Naming the folder itself says that something in it changed but not what, so the folder
        // has to be listed.
        scan.noteChanges({folder.path()});
    } else if (learning == Learning::clockSetBack) {
        // This look, at 1000 ms, is not told of the file and misses it. The next comes at 500 ms,
        // and a clock that runs backwards makes the scan list the folder again.
        EXPECT_TRUE(scan.scan(at).isEmpty());
        at = now + 500;
    }
    EXPECT_EQ(names(scan.scan(at)), isSeen ? QStringList {QStringLiteral("late.iso")} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(Learning, DownloadFolderScanFollowingChangesTest,
    ::testing::Values(std::pair(Learning::notTold, false), std::pair(Learning::named, true),
        std::pair(Learning::changesLost, true), std::pair(Learning::clockSetBack, true)));

// A look reads followed entries again without a notice. The partial file is followed from the
// baseline on, the ordinary one from its notice until it is too old.
TEST_F(DownloadFolderScanTest, AFollowedEntryIsLookedAtAgainUntilItNoLongerCounts)
{
    write(QStringLiteral("slow.iso.part"), 1000, 60'000);
    scan.primeBaseline(now, DownloadFolderScan::ChangeReports::delivered);
    write(QStringLiteral("recent.pdf"), 1000);
    scan.noteChanges({path(QStringLiteral("recent.pdf"))});
    EXPECT_TRUE(scan.scan(now).isEmpty());
    // Grown with their notices still on the way: both were followed, so both are seen.
    write(QStringLiteral("slow.iso.part"), 2000);
    write(QStringLiteral("recent.pdf"), 2000);
    EXPECT_EQ(names(scan.scan(now + 1000)), (QStringList {QStringLiteral("recent.pdf"), QStringLiteral("slow.iso")}));
    // Old by now, the ordinary file is let go; written again, only a notice brings it back.
    EXPECT_EQ(names(scan.scan(now + 10'500)), QStringList());
    // Its time is 0.4 s before the next look, so it is missing there because it is no longer
    // followed, not because of its age.
    write(QStringLiteral("recent.pdf"), 3000, -10'600);
    EXPECT_EQ(names(scan.scan(now + 11'000)), QStringList());
    scan.noteChanges({path(QStringLiteral("recent.pdf"))});
    // The notice makes this a first reading again: 3000 bytes are only the size to compare with.
    // The later 4000 bytes are seen without another notice.
    EXPECT_EQ(names(scan.scan(now + 11'500)), QStringList());
    write(QStringLiteral("recent.pdf"), 4000, -10'600);
    EXPECT_EQ(names(scan.scan(now + 12'000)), QStringList {QStringLiteral("recent.pdf")});
}

TEST_F(DownloadFolderScanTest, NamedEntriesAreJudgedLikeListedOnes)
{
    write(QStringLiteral("outside.bin"), 9'000'000, 60'000);
    scan.primeBaseline(now, DownloadFolderScan::ChangeReports::delivered);
    ASSERT_EQ(::symlink(QFile::encodeName(path(QStringLiteral("outside.bin"))).constData(),
                  QFile::encodeName(path(QStringLiteral("linked.iso.part"))).constData()),
        0);
    testing::writeFile(path(QStringLiteral("report.pdf.download/chunk1")), QByteArray(300, 'a'));
    ASSERT_EQ(::symlink(QFile::encodeName(folder.path()).constData(),
                  QFile::encodeName(path(QStringLiteral("report.pdf.download/loop"))).constData()),
        0);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("photos")));
    // Only the bundle counts. The others are a link, a directory without a download suffix, a file
    // that does not exist and a file inside the bundle, which adds no entry of its own.
    scan.noteChanges({path(QStringLiteral("linked.iso.part")), path(QStringLiteral("report.pdf.download")),
        path(QStringLiteral("photos")), path(QStringLiteral("gone.zip.part")),
        path(QStringLiteral("report.pdf.download/chunk1"))});
    const DownloadList list = scan.scan(now);
    ASSERT_EQ(names(list), QStringList {QStringLiteral("report.pdf")});
    EXPECT_EQ(list[0].byteCount, 300);
}

// The decoded name does not lead back to the file's path, so the scan has to find the entry under
// its raw bytes, at the notice and at later looks.
TEST_F(DownloadFolderScanTest, ANameThatIsNotValidTextIsStillFollowed)
{
    scan.primeBaseline(now, DownloadFolderScan::ChangeReports::delivered);
    // 0xff never occurs in UTF-8, so the path is built as bytes and opened with the system call; a
    // `QString` would not keep it.
    const QByteArray rawPath = QFile::encodeName(folder.path()) + "/clip \xff.mp4.part";
    // `O_APPEND` lets the second call grow the file from 5 to 10 bytes.
    const auto append = [&](const char* bytes) {
        const int file = ::open(rawPath.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        ASSERT_GE(file, 0);
        ASSERT_EQ(::write(file, bytes, std::strlen(bytes)), static_cast<ssize_t>(std::strlen(bytes)));
        ::close(file);
    };
    append("12345");
    // Named as the watch hands it on: decoded, so no longer the file's own bytes.
    scan.noteChanges({QFile::decodeName(rawPath)});
    const DownloadList first = scan.scan(now);
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].byteCount, 5);
    EXPECT_EQ(first[0].url, QUrl::fromLocalFile(QFile::decodeName(rawPath)));
    append("67890");
    const DownloadList grown = scan.scan(now + 1000);
    ASSERT_EQ(grown.size(), 1);
    EXPECT_EQ(grown[0].byteCount, 10);
}

// Sets the attribute, or removes it when `value` is a null string, as `QString()` is. The folder's
// file system has to support extended attributes.
void setProgressAttribute(const QString& path, const QString& value)
{
    QProcess setfattr;
    setfattr.start(QStringLiteral("setfattr"),
        value.isNull() ? QStringList {QStringLiteral("-x"), QString::fromLatin1(DownloadProgressAttribute::name), path}
                       : QStringList {QStringLiteral("-n"), QString::fromLatin1(DownloadProgressAttribute::name),
                             QStringLiteral("-v"), value, path});
    ASSERT_TRUE(setfattr.waitForFinished()) << "setfattr (attr) is not installed";
    ASSERT_EQ(setfattr.exitCode(), 0) << setfattr.readAllStandardError().toStdString();
}

// The file does not grow after its first look, so the later looks stay within 2.5 s of it; past
// that, `[0]` would have no element.
TEST_F(DownloadFolderScanTest, TheAttributeGivesTheProgressAndKeepsItWhenItGoes)
{
    scan.primeBaseline(now);
    write(QStringLiteral("paper.pdf.part"), 1000);
    setProgressAttribute(path(QStringLiteral("paper.pdf.part")), QStringLiteral("0,42"));
    const DownloadModel first = scan.scan(now)[0];
    EXPECT_DOUBLE_EQ(first.progress, 0.42);
    // 1000 / 0.42 = 2380.95, rounded to 2381.
    EXPECT_EQ(first.estimatedTotalByteCount, 2381);
    setProgressAttribute(path(QStringLiteral("paper.pdf.part")), QStringLiteral("1.7"));
    EXPECT_DOUBLE_EQ(scan.scan(now + 500)[0].progress, 1.0);
    // Authoritative progress may fall, and stays when a later read has none.
    setProgressAttribute(path(QStringLiteral("paper.pdf.part")), QStringLiteral("0.3"));
    EXPECT_DOUBLE_EQ(scan.scan(now + 1000)[0].progress, 0.3);
    setProgressAttribute(path(QStringLiteral("paper.pdf.part")), QString());
    // With the attribute gone, 1000 bytes would be estimated at the 8 % floor; the last value read
    // stays instead.
    EXPECT_DOUBLE_EQ(scan.scan(now + 1500)[0].progress, 0.3);
}

// A browser profile under `config` whose history has one download of `partial` to `target`.
void writeBrowserHistory(
    const testing::TemporaryFolder& config, const QString& partial, const QString& target, qint64 totalBytes)
{
    // `sqlite3` creates the database file but not the folders above it.
    QDir().mkpath(config.file(QStringLiteral("chromium/Default")));
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"),
        {config.file(QStringLiteral("chromium/Default/History")),
            QStringLiteral("CREATE TABLE downloads (current_path TEXT, target_path TEXT, start_time INTEGER, "
                           "total_bytes INTEGER); INSERT INTO downloads VALUES ('%1', '%2', 1, %3);")
                .arg(partial, target)
                .arg(totalBytes)});
    ASSERT_TRUE(sqlite.waitForFinished()) << "sqlite3 is not installed";
    ASSERT_EQ(sqlite.exitCode(), 0);
}

// Only the first file has a row in the history. It takes the target's name and the browser's
// total; the second, of the same size, falls back on its own name and the estimate.
TEST_F(DownloadFolderScanTest, TheBrowsersHistoryNamesAPartialDownloadAndGivesItsTotal)
{
    testing::TemporaryFolder config;
    const QString partial = path(QStringLiteral("Unconfirmed 8812.crdownload"));
    writeBrowserHistory(config, partial, path(QStringLiteral("clip final.mp4")), 1000);
    const ChromiumDownloadMetadataReader reader(config.path());
    DownloadFolderScan withHistory {DownloadFolderListing({folder.path()}, &reader)};
    withHistory.primeBaseline(now);
    write(QStringLiteral("Unconfirmed 8812.crdownload"), 250);
    write(QStringLiteral("other.iso.crdownload"), 250);
    const DownloadList list = withHistory.scan(now);
    ASSERT_EQ(list.size(), 2);
    // Both files have the same size and were first seen in the same look, so they are picked by
    // name and not by position.
    const DownloadModel& named = list[0].displayName == u"clip final.mp4" ? list[0] : list[1];
    const DownloadModel& estimated = &named == &list[0] ? list[1] : list[0];
    EXPECT_EQ(named.displayName, QStringLiteral("clip final.mp4"));
    EXPECT_DOUBLE_EQ(named.progress, 0.25);
    EXPECT_EQ(named.estimatedTotalByteCount, 1000);
    EXPECT_EQ(estimated.displayName, QStringLiteral("other.iso"));
    EXPECT_DOUBLE_EQ(estimated.progress, 0.08);
}

// Renamed right after a last write that no look saw, as when the rename comes in the same batch of
// changes as that write: the reading the download had under its partial name is listed before it goes.
struct LastReadingCase {
    const char* partialName;
    const char* finalName;
    DownloadFolderScan::ChangeReports reports;
    // Whether the watch named the rename before the look; a timed look may come first.
    bool isRenameReported;
    // The browser's total; 0 for none.
    qint64 historyTotal;
    double lastProgress;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the type's namespace.
void PrintTo(const LastReadingCase& given, std::ostream* out)
{
    *out << given.partialName;
    if (given.reports == DownloadFolderScan::ChangeReports::absent) {
        *out << " without a watch";
    } else {
        *out << (given.isRenameReported ? " with its rename reported" : " before its rename is reported");
    }
}

class DownloadFolderScanLastReadingTest : public DownloadFolderScanTest,
                                          public ::testing::WithParamInterface<LastReadingCase> { };

// The second write is never read under the partial name. Its bytes can only be found in the
// renamed file, yet they are listed once under the old path.
TEST_P(DownloadFolderScanLastReadingTest, ARenameRightAfterTheLastWriteListsThatWritesReadingOnce)
{
    const LastReadingCase& given = GetParam();
    const QString partial = QString::fromUtf8(given.partialName);
    const QString final = QString::fromUtf8(given.finalName);
    testing::TemporaryFolder config;
    if (given.historyTotal > 0) {
        writeBrowserHistory(config, path(partial), path(final), given.historyTotal);
    }
    const ChromiumDownloadMetadataReader reader(config.path());
    DownloadFolderScan watched {DownloadFolderListing({folder.path()}, &reader)};
    watched.primeBaseline(now, given.reports);
    write(partial, 1'000'000);
    watched.noteChanges({path(partial)});
    ASSERT_EQ(watched.scan(now).size(), 1);

    write(partial, 2'000'000);
    ASSERT_TRUE(QFile::rename(path(partial), path(final)));
    if (given.isRenameReported) {
        watched.noteChanges({path(partial), path(final)});
    }
    const DownloadList last = watched.scan(now + 300);
    ASSERT_EQ(last.size(), 1);
    EXPECT_EQ(last[0].url, QUrl::fromLocalFile(path(partial)));
    EXPECT_EQ(last[0].byteCount, 2'000'000);
    EXPECT_DOUBLE_EQ(last[0].progress, given.lastProgress);
    EXPECT_TRUE(last[0].isTemporaryFile);
    watched.noteChanges({path(partial), path(final)});
    // Only 300 ms after the last reading, so the download is gone because of the rename and not
    // for lack of growth.
    EXPECT_TRUE(watched.scan(now + 600).isEmpty());
}

// Estimated: 2 MB with 1 MB grown leaves 6 MB, a quarter. From the browser's total: all of it.
INSTANTIATE_TEST_SUITE_P(Renames, DownloadFolderScanLastReadingTest,
    ::testing::Values(
        LastReadingCase {"movie.mkv.part", "movie.mkv", DownloadFolderScan::ChangeReports::absent, true, 0, 0.25},
        LastReadingCase {"movie.mkv.part", "movie.mkv", DownloadFolderScan::ChangeReports::delivered, true, 0, 0.25},
        LastReadingCase {"movie.mkv.part", "movie.mkv", DownloadFolderScan::ChangeReports::delivered, false, 0, 0.25},
        LastReadingCase {
            "disk.iso.crdownload", "disk.iso", DownloadFolderScan::ChangeReports::delivered, true, 2'000'000, 1.0}));

} // namespace
} // namespace larkspire
