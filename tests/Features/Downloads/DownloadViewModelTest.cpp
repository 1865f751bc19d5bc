/*
 * Checks the view model between a download monitor and the views, with the monitor and the desktop
 * replaced by recording fakes. A test starts monitoring, hands lists in through the monitor and
 * reads back the order, the events and the texts. Lists handed over on the test's own thread take
 * effect at once; one from another thread waits for the event loop, which matters when monitoring
 * stops in between.
 */
#include "Features/Downloads/DownloadViewModel.h"
#include "Platform/InactiveFileThumbnails.h"

#include "DownloadsTestSupport.h"

#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

namespace larkspire {
namespace {

class DownloadViewModelTest : public ::testing::Test {
protected:
    DownloadViewModelTest()
    {
        // The value can be empty, as it is before a first event, and is then not recorded.
        subscription = viewModel.event.subscribe(&viewModel, [this](const std::optional<DownloadEvent>& event) {
            if (event) {
                events.append(*event);
            }
        });
    }

    // The view model owns the monitor through the `unique_ptr`; this pointer only steers it and is
    // valid as long as `viewModel` lives.
    testing::FakeDownloadMonitor* monitor = new testing::FakeDownloadMonitor;
    testing::RecordingDesktopWorkspace workspace;
    InactiveFileThumbnails thumbnails;
    // Built after the workspace and the thumbnails it is given, and destroyed before them.
    DownloadViewModel viewModel {std::unique_ptr<DownloadMonitoring>(monitor), workspace, thumbnails};
    QList<DownloadEvent> events;
    Subscription subscription;
};

TEST_F(DownloadViewModelTest, EventsMarkOnlyTheTurnsBetweenEmptyAndNot)
{
    viewModel.startMonitoring();
    viewModel.startMonitoring();
    EXPECT_EQ(monitor->starts, 1);
    int published = 0;
    // `dropFirst` leaves out the value present at subscription, so the four lists below count as
    // exactly four.
    Subscription counting = viewModel.activeDownloads.subscribe(
        &viewModel, [&](const DownloadList&) { ++published; }, {.dropFirst = true});

    monitor->deliver({testing::download(QStringLiteral("/d/a.part"), 10, 1000)});
    // A different download straight after: no event, but the list is published.
    monitor->deliver({testing::download(QStringLiteral("/d/b.part"), 10, 2000)});
    monitor->deliver({});
    // Empty again while empty: published, no event.
    monitor->deliver({});
    EXPECT_EQ(events, (QList<DownloadEvent> {DownloadEvent::started, DownloadEvent::stopped}));
    EXPECT_EQ(published, 4);
}

// The time of the last growth goes before the size: `old.part` is the largest with 99 bytes but
// comes last. The lists arrive in another order, so the sorting is the view model's.
TEST_F(DownloadViewModelTest, TheNewestGrowthLeadsAndEqualTimesPutTheLargerFirst)
{
    viewModel.startMonitoring();
    monitor->deliver({testing::download(QStringLiteral("/d/small.part"), 10, 1000),
        testing::download(QStringLiteral("/d/old.part"), 99, 500),
        testing::download(QStringLiteral("/d/large.part"), 50, 1000)});
    ASSERT_EQ(viewModel.activeDownloads.value().size(), 3);
    EXPECT_EQ(viewModel.primaryDownload()->displayName, QStringLiteral("large.part"));
    EXPECT_EQ(viewModel.activeDownloads.value()[1].displayName, QStringLiteral("small.part"));
    EXPECT_EQ(viewModel.activeDownloads.value()[2].displayName, QStringLiteral("old.part"));
    EXPECT_TRUE(viewModel.hasPrimaryDownload());
    EXPECT_EQ(viewModel.displayName(), QStringLiteral("large.part"));
    EXPECT_EQ(viewModel.speedLabel(), QStringLiteral("1.5 MB/s"));
    EXPECT_EQ(viewModel.progressLabel(), QStringLiteral("50%"));
}

TEST_F(DownloadViewModelTest, AStopEmptiesTheListAndDropsListsStillOnTheirWay)
{
    // Without a start there is nothing to stop, so the monitor is not called.
    viewModel.stopMonitoring();
    EXPECT_EQ(monitor->stops, 0);
    viewModel.startMonitoring();
    monitor->deliver({testing::download(QStringLiteral("/d/a.part"), 10, 1000),
        testing::download(QStringLiteral("/d/b.part"), 20, 1000)});
    // A list handed over from the monitor's thread arrives on a later turn.
    std::thread([this] { monitor->deliver({testing::download(QStringLiteral("/d/c.part"), 10, 3000)}); }).join();
    // `join` has returned, so the third list is already posted but not yet delivered, and the stop
    // has to make it void.
    viewModel.stopMonitoring();
    EXPECT_EQ(monitor->stops, 1);
    // The list from the other thread is posted: it arrives here, after the stop.
    QCoreApplication::processEvents();
    EXPECT_TRUE(viewModel.activeDownloads.value().isEmpty());
    EXPECT_FALSE(viewModel.hasPrimaryDownload());
    EXPECT_EQ(events, (QList<DownloadEvent> {DownloadEvent::started, DownloadEvent::stopped}));
    // Without a download the views show the document symbol at 8 %.
    EXPECT_DOUBLE_EQ(viewModel.progress(), 0.08);
    // 8 % lies above the compact form's 6 % floor, so it shows as it is.
    EXPECT_EQ(viewModel.compactPercentText(), QStringLiteral("8%"));
}

TEST_F(DownloadViewModelTest, OpeningRevealsTheFileOrElseItsFolder)
{
    viewModel.openPrimaryDownloadFolder();
    EXPECT_TRUE(workspace.revealed.isEmpty());
    EXPECT_TRUE(workspace.opened.isEmpty());

    testing::TemporaryFolder folder;
    const QString present = folder.file(QStringLiteral("here.iso.part"));
    testing::writeFile(present, "x");
    viewModel.startMonitoring();
    monitor->deliver({testing::download(present, 10, 1000)});
    viewModel.openPrimaryDownloadFolder();
    EXPECT_EQ(workspace.revealed, QList<QUrl> {QUrl::fromLocalFile(present)});

    // No file has this path, as after a rename the list does not know of yet; its folder exists
    // and is opened instead.
    monitor->deliver({testing::download(folder.file(QStringLiteral("renamed.iso.part")), 10, 2000)});
    viewModel.openPrimaryDownloadFolder();
    EXPECT_EQ(workspace.opened, QList<QUrl> {QUrl::fromLocalFile(folder.path())});
}

TEST(InactiveDownloadMonitorTest, AStartHandsOneEmptyListAtOnce)
{
    testing::RecordingDesktopWorkspace workspace;
    InactiveFileThumbnails thumbnails;
    DownloadViewModel viewModel {std::make_unique<InactiveDownloadMonitor>(), workspace, thumbnails};
    int published = 0;
    Subscription counting = viewModel.activeDownloads.subscribe(
        &viewModel, [&](const DownloadList&) { ++published; }, {.dropFirst = true});
    viewModel.startMonitoring();
    // Published although the list was empty before, and without a turn of the event loop. No event
    // follows, since empty stays empty.
    EXPECT_EQ(published, 1);
    EXPECT_FALSE(viewModel.event.value());
}

} // namespace
} // namespace larkspire
