#include "Features/Downloads/ChromiumDownloadMetadataReader.h"
#include "Features/Downloads/FolderFileDownloadMonitor.h"

#include "Foundation/EventLoopScheduler.h"
#include "Platform/Linux/InotifyFileTreeWatching.h"
#include "Support/ChromiumBrowser.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestDisplay.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::TestDisplay::waitUntil;

constexpr qint64 downloadBytes = 6'000'000;
constexpr qint64 bytesPerSecond = 1'000'000;

// Debian's Chromium downloading from a slow server on 127.0.0.1 into its
// download folder, which the monitor watches as the program watches the
// user's. One browser for the whole case: it takes seconds to start.
TEST(ChromiumDownloadBrowserTest, ARunningDownloadShowsAndWhatTheBrowserRecordsIsReadPastItsLock)
{
    ASSERT_TRUE(testing::TestDisplay::isAvailable()) << testing::TestDisplay::missingReason();
    testing::TemporaryFolder folder;
    testing::SlowWebServer server(downloadBytes, bytesPerSecond);
    ASSERT_NE(server.port(), 0) << "the web server did not start";
    testing::ChromiumBrowser browser(folder.path(), QString::fromUtf8(qgetenv("DBUS_SESSION_BUS_ADDRESS")));

    ChromiumDownloadMetadataReader reader(browser.configHome());
    // Asked before the browser has made its profile, as when the program starts first.
    ChromiumDownloadMetadataReader askedEarly(browser.configHome());
    const QString finished = browser.downloads() + QStringLiteral("/holiday-video.mp4");
    const QString partialOfFinished = finished + QStringLiteral(".crdownload");
    EXPECT_FALSE(askedEarly.downloadInfo(partialOfFinished));

    EventLoopScheduler scheduler;
    InotifyFileTreeWatching watching {0.3, InotifyFileTreeWatching::Reach::directEntries};
    FolderFileDownloadMonitor monitor(DownloadFolderListing({browser.downloads()}, &reader), watching, scheduler);
    QList<DownloadList> lists;
    monitor.setSnapshotHandler([&](const DownloadList& list) { lists.append(list); });
    monitor.startMonitoring();

    ASSERT_TRUE(browser.start(server.url(QStringLiteral("/download/holiday-video.mp4"))))
        << "chromium is not installed or ended at once";
    ASSERT_TRUE(waitUntil([&] { return !lists.isEmpty() && !lists.last().isEmpty(); }))
        << "the browser's download never showed";
    const DownloadModel running = lists.last().first();
    EXPECT_TRUE(running.isTemporaryFile);
    EXPECT_GT(running.byteCount, 0);
    EXPECT_LT(running.progress, 1.0);
    EXPECT_TRUE(running.url.path().endsWith(QStringLiteral(".crdownload"))) << running.url.path().toStdString();

    // Chromium records a download in its history only once it has finished:
    // while it runs, no row tells its total or name, and the notch estimates.
    bool rowWhileRunning = false;
    ASSERT_TRUE(waitUntil([&] {
        for (const DownloadModel& shown : lists.last()) {
            rowWhileRunning = rowWhileRunning || reader.downloadInfo(shown.url.path()).has_value();
        }
        return QFileInfo::exists(finished);
    })) << "the download never finished";
    EXPECT_FALSE(rowWhileRunning) << "Chromium now records running downloads: show their total and name";
    ASSERT_TRUE(waitUntil([&] { return !lists.isEmpty() && lists.last().isEmpty(); }));
    EXPECT_EQ(QFileInfo(finished).size(), downloadBytes);

    // Its row, committed a few seconds later while the browser runs and keeps its history locked.
    ASSERT_TRUE(waitUntil(
        [&] {
            return ChromiumDownloadMetadataReader(browser.configHome()).downloadInfo(partialOfFinished).has_value();
        },
        60000))
        << "the finished download's row was never read";
    ASSERT_TRUE(browser.isRunning());
    const auto recorded = ChromiumDownloadMetadataReader(browser.configHome()).downloadInfo(partialOfFinished);
    EXPECT_EQ(recorded->totalBytes, downloadBytes);
    EXPECT_EQ(recorded->targetPath, finished);
    // Found by a reader that first looked before the profile was there, at its next question.
    EXPECT_TRUE(askedEarly.downloadInfo(partialOfFinished).has_value());
    monitor.stopMonitoring();
}

} // namespace
} // namespace larkspire
