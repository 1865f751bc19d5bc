/*
 * Checks the card that follows a finished recording: its view model, the sizes it asks of the
 * notch, and its drawn QML view. A test hands setRecordingResult a movie path and a thumbnail; the
 * length is read separately and arrives later, so settle() must run before a length is checked.
 * Dismissing calls back at once, while the content is cleared later on the hand-moved clock.
 * Movies are small real files whose lengths come from a fake reader.
 */
#include "Features/ScreenRecording/ScreenRecordingResultNotchContent.h"
#include "Features/ScreenRecording/ScreenRecordingResultViewModel.h"

#include "Foundation/ManualScheduler.h"
#include "Platform/MovieFiles.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/DrawnViews.h"
#include "Support/NotchViews.h"
#include "Support/RecordingOpeners.h"
#include "Support/TemporaryFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QScopeGuard>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace larkspire {
namespace {

// Lengths by path, set before any reading.
class FixedMovieFiles final : public MovieFiles {
public:
    QHash<QString, double> lengths;

    std::optional<double> duration(const QString& path) const override
    {
        // A path that was not registered has no length, like a movie that cannot be read.
        return lengths.contains(path) ? std::optional(lengths.value(path)) : std::nullopt;
    }
    QImage frame(const QString&, double, QSize) const override { return {}; }
};

class ScreenRecordingResultTest : public ::testing::Test {
protected:
    ScreenRecordingResultTest()
    {
        viewModel.onResultReady = [this](const ScreenRecordingResultModel& result) { ready.push_back(result); };
        viewModel.onResultDismissed = [this] { ++dismissals; };
    }

    QString movie(const QString& name, double length)
    {
        const QString path = folder.file(name);
        QFile file(path);
        // The file has to exist on disk for opening and deleting, but its content is no real
        // movie: the length comes from the map.
        file.open(QIODevice::WriteOnly);
        file.write("movie");
        movies.lengths.insert(path, length);
        return path;
    }

    void settle()
    {
        // The wait goes first, so that what the finished reading posted to this thread is already
        // queued when processEvents runs.
        viewModel.waitUntilIdle();
        QCoreApplication::processEvents();
    }

    testing::TemporaryFolder folder;
    // The view model's initialiser takes the reader, the workspace and the clock, so these stay
    // declared above it.
    FixedMovieFiles movies;
    testing::RecordingDesktopWorkspace workspace;
    ManualScheduler clock;
    ScreenRecordingResultViewModel viewModel {movies, workspace, clock};
    std::vector<ScreenRecordingResultModel> ready;
    int dismissals = 0;
};

TEST(ScreenRecordingResultFormatTest, TheLengthIsRoundedToTheNearestSecondAndUnreadableOnesReadZero)
{
    struct Case {
        std::optional<double> seconds;
        const char* shown;
    };
    // 59.5 rounds up to 60 and carries into the minutes; 3725 is 62 minutes and 5 seconds, with no
    // hours field. Negative, infinite, NaN and absent lengths fall back to zero.
    for (const Case row : {Case {59.5, "01:00"}, Case {3725, "62:05"}, Case {0.4, "00:00"}, Case {0, "00:00"},
             Case {-3, "00:00"}, Case {std::numeric_limits<double>::infinity(), "00:00"}, Case {std::nan(""), "00:00"},
             Case {std::nullopt, "00:00"}}) {
        EXPECT_EQ(ScreenRecordingResultViewModel::formatDuration(row.seconds), QString::fromLatin1(row.shown))
            << row.shown;
    }
}

TEST_F(ScreenRecordingResultTest, AResultShowsAtOnceAndItsLengthWhenReadWhileALateLengthIsDropped)
{
    const QString first = movie(QStringLiteral("first.mp4"), 59.5);
    const QString second = movie(QStringLiteral("second.mp4"), 3725);
    viewModel.setRecordingResult(first, QImage(8, 8, QImage::Format_RGB32));
    EXPECT_EQ(viewModel.formattedDuration(), QStringLiteral("00:00"));
    EXPECT_TRUE(viewModel.thumbnailSource().startsWith(QStringLiteral("data:image/png;base64,")));
    // Replaces the first result before its length was delivered. If the late 59.5 were applied to
    // the new card, it would read 01:00 and not 62:05.
    viewModel.setRecordingResult(second, QImage());
    settle();
    ASSERT_EQ(ready.size(), 2U);
    EXPECT_EQ(ready[1].filePath, second);
    EXPECT_EQ(viewModel.activeResult()->filePath, second);
    EXPECT_EQ(viewModel.formattedDuration(), QStringLiteral("62:05"));
    // A null image gives an empty source, so the first result's thumbnail does not linger on the
    // second card.
    EXPECT_EQ(viewModel.thumbnailSource(), QString());
    EXPECT_EQ(viewModel.savedLocation(), QDir(folder.path()).dirName());
}

TEST_F(ScreenRecordingResultTest, ADismissedCardKeepsItsContentForAMomentUnlessANewOneCame)
{
    viewModel.setRecordingResult(movie(QStringLiteral("a.mp4"), 10), QImage());
    viewModel.dismiss();
    // Each call reports a dismissal, even with one already under way.
    viewModel.dismiss();
    EXPECT_EQ(dismissals, 2);
    clock.advance(0.3);
    EXPECT_TRUE(viewModel.hasResult());
    // 0.35 s after the dismissal the content goes; at 0.3 s it was still there, which leaves the
    // card something to show while it closes.
    clock.advance(0.05);
    EXPECT_FALSE(viewModel.hasResult());

    viewModel.setRecordingResult(movie(QStringLiteral("b.mp4"), 10), QImage());
    viewModel.dismiss();
    clock.advance(0.1);
    // Arrives 0.1 s into the wait for b to be cleared. Were that wait not void, it would run out
    // during the next advance and take c away.
    viewModel.setRecordingResult(movie(QStringLiteral("c.mp4"), 10), QImage());
    clock.advance(1);
    ASSERT_TRUE(viewModel.hasResult());
    EXPECT_TRUE(viewModel.activeResult()->filePath.endsWith(QStringLiteral("c.mp4")));
}

TEST_F(ScreenRecordingResultTest, WatchOpensAnExistingMovieAndAVanishedOneLeavesTheCard)
{
    const QString path = movie(QStringLiteral("watch.mp4"), 10);
    viewModel.setRecordingResult(path, QImage());
    viewModel.openVideo();
    EXPECT_EQ(workspace.opened, QList {QUrl::fromLocalFile(path)});
    EXPECT_EQ(dismissals, 1);

    // The path is only named and no file is written, so nothing is opened and no dismissal is
    // added: both counts stay at 1.
    viewModel.setRecordingResult(folder.file(QStringLiteral("gone.mp4")), QImage());
    viewModel.openVideo();
    EXPECT_EQ(workspace.opened.size(), 1);
    EXPECT_EQ(dismissals, 1);
}

TEST_F(ScreenRecordingResultTest, DeleteMovesTheMovieToTheTrashAndAlwaysDismisses)
{
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    // Made before the first ASSERT, which returns from the test on failure, so the scratch data
    // folder does not stay set for later tests.
    const auto restore = qScopeGuard([before] { qputenv("XDG_DATA_HOME", before); });
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("data"))));
    // The freedesktop trash lies under XDG_DATA_HOME, so this sends the movie into the temporary
    // folder and not into the user's own trash.
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.file(QStringLiteral("data"))));
    const QString path = movie(QStringLiteral("delete.mp4"), 10);
    viewModel.setRecordingResult(path, QImage());
    viewModel.deleteVideo();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("data/Trash/files/delete.mp4"))));
    EXPECT_EQ(dismissals, 1);

    // Lets the first result be cleared, so the second delete runs with no result and must still
    // dismiss.
    clock.advance(1);
    viewModel.deleteVideo();
    EXPECT_EQ(dismissals, 2);
}

TEST_F(ScreenRecordingResultTest, WithoutAResultTheCardNamesTheDesktop)
{
    EXPECT_EQ(viewModel.formattedDuration(), QStringLiteral("00:00"));
    EXPECT_EQ(viewModel.savedLocation(), QStandardPaths::displayName(QStandardPaths::DesktopLocation));
    EXPECT_EQ(viewModel.thumbnailSource(), QString());
}

TEST_F(ScreenRecordingResultTest, TheCardIsAFixedSizeAboveEveryReorderableActivity)
{
    const ScreenRecordingResultNotchContent card(viewModel);
    EXPECT_EQ(card.id(), QStringLiteral("screen.recording.result"));
    EXPECT_EQ(card.priority(), 10001);
    EXPECT_EQ(card.size(190, 38), QSizeF(350, 143));
    EXPECT_EQ(card.expandedSize(190, 38), QSizeF(350, 143));
    // The dynamic island form is 40 wider than the 350 of the other two, at the same height.
    EXPECT_EQ(card.dynamicIslandSize(190, 38), QSizeF(390, 143));
    EXPECT_EQ(card.cornerRadius(10).top, 28);
    EXPECT_FALSE(card.isExpandable());
    EXPECT_EQ(card.makeView().model, &viewModel);
}

class ScreenRecordingResultViewTest : public ScreenRecordingResultTest {
protected:
    // Runs once before the suite's first view, because Qt Quick settles its graphics backend with
    // the first window.
    static void SetUpTestSuite() { testing::DrawnView::useSoftwareRenderer(); }
};

TEST_F(ScreenRecordingResultViewTest, TheThumbnailIsCutToItsRoundedCorners)
{
    QImage frame(100, 100, QImage::Format_RGB32);
    // One flat colour reaches into all four corners, so corners missing from the drawing come from
    // the clipping and not from the picture.
    frame.fill(Qt::white);
    viewModel.setRecordingResult(movie(QStringLiteral("shown.mp4"), 12), frame);
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    QString error;
    std::unique_ptr<QQuickItem> view = testing::createNotchView(engine,
        {QUrl(QStringLiteral("qrc:/Larkspire/Features/ScreenRecording/Views/ScreenRecordingResultNotchView.qml")),
            &viewModel, {}},
        {}, &error);
    ASSERT_NE(view, nullptr) << error.toStdString();
    // Takes over the view; the engine is declared earlier and therefore outlives it.
    testing::DrawnView drawn(std::move(view), {430, 160});
    ASSERT_TRUE(drawn.isShown());
    const QRect thumbnail = drawn.rectOf("screenRecordingResultThumbnailClip");
    EXPECT_EQ(thumbnail.size(), QSize(50, 50));
    // Polled for up to 3 s, since the thumbnail may be drawn some frames after the view is shown.
    EXPECT_TRUE(QTest::qWaitFor([&] { return testing::hasRoundedCorners(drawn.picture(), thumbnail); }, 3000));
}

} // namespace
} // namespace larkspire
