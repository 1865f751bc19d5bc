/*
 * Runs the screenshot monitor of a test rig against a scratch home and a fake pasteboard, and
 * checks what it announces for new files, staged leftovers, clipboard changes and recordings.
 * Tests start monitoring themselves, act as the user or a screenshot tool would, then run the
 * event loop until the rig's lists have grown far enough. That something is not announced can only
 * be shown by letting a bounded wait run out. The lists are never emptied within a test, so
 * expected counts add up from its start. Two tests do without the fixture: one calls the clipboard
 * lookup directly, the other has to destroy its rig halfway.
 */
#include "ScreenshotTestSupport.h"

#include "Features/Screenshot/ScreenshotFolders.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTest>
#include <QThreadPool>
#include <QUrl>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::ScratchHome;

// The rig listens from construction on, but monitoring starts only in the test body, so a test can
// prepare files and defaults first.
class ScreenshotDetectionTest : public ::testing::Test {
protected:
    ScreenshotDetectionTest() { rig.listen(); }

    // Made beside the folder, then moved in whole, as screenshot tools do.
    QString place(const QString& folder, const QString& name, const QStringList& magickArguments)
    {
        const QString made = home.path() + u'/' + name;
        EXPECT_TRUE(testing::magick(magickArguments, made));
        const QString path = folder + u'/' + name;
        // Within one file system a rename is a single step, so the monitor cannot meet a
        // half-written picture under the final name.
        EXPECT_TRUE(QFile::rename(made, path));
        return path;
    }
    QString placePicture(const QString& folder, const QString& name)
    {
        return place(
            folder, name, {QStringLiteral("-size"), QStringLiteral("640x400"), QStringLiteral("gradient:red-blue")});
    }
    // Returns as soon as the total reaches `count`, or false when the time is up. To show that
    // nothing more comes, ask for one more than has already arrived: after the first screenshot,
    // `waitForScreenshots(2, 1000)` must be false.
    bool waitForScreenshots(qsizetype count, int milliseconds = 3000)
    {
        return QTest::qWaitFor([&] { return rig.screenshots.size() >= count; }, milliseconds);
    }
    // Offers the picture only as encoded bytes under "image/png", so the monitor has to decode it,
    // as with a copy from another program.
    static std::unique_ptr<QMimeData> pngData(const QSize& size, const QColor& color)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(color);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        auto data = std::make_unique<QMimeData>();
        data->setData(QStringLiteral("image/png"), png);
        return data;
    }

    // Declared before the rig, so the scratch home is in place when the rig is built and is still
    // there while the rig is destroyed.
    ScratchHome home;
    testing::ScreenshotRig rig;
};

TEST_F(ScreenshotDetectionTest, ANewScreenshotIsAnnouncedOnItsFileEventAndOldOrBadOnesNever)
{
    // In the folder before monitoring starts, so it counts as old: it is neither announced nor
    // listed among the system capture paths below.
    const QString before = placePicture(home.screenshots(), QStringLiteral("before.png"));
    rig.monitor.startMonitoring(true);
    EXPECT_FALSE(waitForScreenshots(1, 1500));

    // Nothing announces these: too small, too narrow, transparent, cut short,
    // not a picture's name, or not directly in the folder.
    place(home.screenshots(), QStringLiteral("one.png"),
        {QStringLiteral("-size"), QStringLiteral("1x1"), QStringLiteral("xc:red")});
    place(home.screenshots(), QStringLiteral("narrow.png"),
        {QStringLiteral("-size"), QStringLiteral("23x500"), QStringLiteral("xc:red")});
    place(home.screenshots(), QStringLiteral("clear.png"),
        {QStringLiteral("-size"), QStringLiteral("100x100"), QStringLiteral("xc:none")});
    QFile cut(home.screenshots() + QStringLiteral("/cut.png"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // The 8 bytes of the PNG signature, a 4-byte length and the 4-byte chunk name make 16. The
    // size has to be passed because the zero bytes would otherwise end the string early.
    cut.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    cut.close();
    placePicture(home.screenshots(), QStringLiteral("notes.txt"));
    QDir().mkpath(home.screenshots() + QStringLiteral("/inner"));
    placePicture(home.screenshots() + QStringLiteral("/inner"), QStringLiteral("deep.png"));
    placePicture(home.desktop(), QStringLiteral("desk.png"));
    // One wait covers all the files above, since any one of them being announced would end it
    // early and fail the test.
    EXPECT_FALSE(waitForScreenshots(1, 2000));

    const QString shot = placePicture(home.screenshots(), QStringLiteral("Screenshot from today.png"));
    ASSERT_TRUE(waitForScreenshots(1));
    EXPECT_EQ(rig.screenshots.first().filePath, shot);
    EXPECT_EQ(rig.screenshots.first().fileName, QStringLiteral("Screenshot from today.png"));
    EXPECT_EQ(rig.screenshots.first().image.size(), QSize(640, 400));
    EXPECT_TRUE(rig.monitor.systemCapturePaths().contains(shot));
    EXPECT_FALSE(rig.monitor.systemCapturePaths().contains(before));
    EXPECT_FALSE(waitForScreenshots(2, 1000));

    // After a stop nothing comes, also not from work still under way.
    rig.monitor.stopMonitoring();
    placePicture(home.screenshots(), QStringLiteral("after.png"));
    EXPECT_FALSE(waitForScreenshots(2, 1500));
}

TEST_F(ScreenshotDetectionTest, StagedScreenshotsOfAnEarlierRunAreAnnouncedAtEachStart)
{
    const QString staging = ScreenshotFolders::rawStagingFolder();
    QDir().mkpath(staging);
    const QString staged = placePicture(staging, QStringLiteral("Screenshot_1.png"));
    // Lies in the same folder with the same kind of content, and differs only in its name. The
    // counts below show that it is not announced.
    placePicture(staging, QStringLiteral("Provider-2.png"));
    rig.monitor.startMonitoring(false);
    ASSERT_TRUE(waitForScreenshots(1));
    EXPECT_EQ(rig.screenshots.first().filePath, staged);
    rig.monitor.stopMonitoring();
    rig.monitor.startMonitoring(false);
    ASSERT_TRUE(waitForScreenshots(2));
    // Two starts give two announcements of the one staged picture. A third would mean that the
    // other file was taken too, or that one start announced twice.
    EXPECT_FALSE(waitForScreenshots(3, 800));
}

TEST_F(ScreenshotDetectionTest, ClipboardImagesAndFilesAreTakenButSecretsTextAndOwnCopiesAreNot)
{
    rig.monitor.startMonitoring(false);
    auto waitForClipboard = [&](qsizetype count, int milliseconds = 2500) {
        return QTest::qWaitFor([&] { return rig.clipboard.size() >= count; }, milliseconds);
    };
    rig.fakePasteboard.copyText(QStringLiteral("plain words"));
    EXPECT_FALSE(waitForClipboard(1, 1500));

    // Has the size and color of the picture accepted below and differs from it only in the hint by
    // which KDE's clipboard recognizes a password.
    std::unique_ptr<QMimeData> secret = pngData({200, 100}, Qt::red);
    secret->setData(QStringLiteral("x-kde-passwordManagerHint"), "secret");
    rig.fakePasteboard.copy(std::move(secret));
    rig.fakePasteboard.copy(pngData({20, 20}, Qt::red));
    EXPECT_FALSE(waitForClipboard(1, 1500));

    rig.fakePasteboard.copy(pngData({200, 100}, Qt::red));
    ASSERT_TRUE(waitForClipboard(1));
    EXPECT_EQ(rig.clipboard.last().fileName, QStringLiteral("Clipboard Screenshot"));
    // Picture data has no file behind it, so the path stays empty and the name is a fixed one. A
    // copied file, further down, brings its own path and name.
    EXPECT_EQ(rig.clipboard.last().filePath, std::nullopt);
    EXPECT_EQ(rig.clipboard.last().image.size(), QSize(200, 100));

    // Files: the first that is an existing picture wins; a missing one is passed over.
    const QString picture = placePicture(home.desktop(), QStringLiteral("copied.png"));
    auto files = std::make_unique<QMimeData>();
    files->setUrls({QUrl::fromLocalFile(home.desktop() + QStringLiteral("/gone.png")), QUrl::fromLocalFile(picture)});
    rig.fakePasteboard.copy(std::move(files));
    ASSERT_TRUE(waitForClipboard(2));
    EXPECT_EQ(rig.clipboard.last().filePath, picture);
    EXPECT_EQ(rig.clipboard.last().fileName, QStringLiteral("copied.png"));

    // None qualifies: nothing, even with picture data beside the list.
    std::unique_ptr<QMimeData> missing = pngData({200, 100}, Qt::blue);
    missing->setUrls({QUrl::fromLocalFile(home.desktop() + QStringLiteral("/gone.png"))});
    rig.fakePasteboard.copy(std::move(missing));
    EXPECT_FALSE(waitForClipboard(3, 1500));

    // Inside a suppression window the change is taken as seen and never reported.
    rig.monitor.suppressMonitoring(3.0);
    rig.fakePasteboard.copy(pngData({200, 100}, Qt::green));
    // The wait of 3.5 s outlasts the window of 3 s, so a change that was merely put off until the
    // window closed would still show up here and fail the test.
    EXPECT_FALSE(waitForClipboard(3, 3500));
}

TEST(ScreenshotClipboardFilesTest, OnlyTheFirstFilesOfALongCopiedListAreLookedAt)
{
    testing::TemporaryFolder folder;
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString picture = folder.file(QStringLiteral("copied.png"));
    ASSERT_TRUE(image.save(picture));
    // Puts `othersBefore` missing files ahead of the one real picture and resolves the list
    // directly, with no monitor or waiting involved.
    const auto listed = [&](int othersBefore) {
        QList<QUrl> urls;
        for (int index = 0; index < othersBefore; ++index) {
            urls.append(QUrl::fromLocalFile(folder.file(QStringLiteral("gone-%1.png").arg(index))));
        }
        urls.append(QUrl::fromLocalFile(picture));
        QMimeData data;
        data.setUrls(urls);
        return ScreenshotMonitorService::resolveClipboard(data);
    };
    // With a maximum of N, N - 1 missing files put the picture at place N, the last one tried. N
    // missing files push it to place N + 1, where it is no longer found.
    const auto last = listed(ScreenshotMonitorService::maximumClipboardFilesTried - 1);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->filePath, picture);
    EXPECT_FALSE(listed(ScreenshotMonitorService::maximumClipboardFilesTried));
    EXPECT_FALSE(listed(100'000));
}

TEST_F(ScreenshotDetectionTest, ARecordingInTheScreenshotFolderMovesToTheRecordingFolderOnceSettled)
{
    const QString recordings = home.path() + QStringLiteral("/Videos");
    rig.defaults.setValue(ScreenshotFolders::recordingSavePathKey, QStringLiteral("~/Videos"));
    QList<QString> announced;
    rig.monitor.onScreenRecordingCaptured
        = [&](const QString& path, const QImage&, const QString& name) { announced.append(path + u'|' + name); };
    QDir().mkpath(recordings);
    // Takes the movie's name in the target folder beforehand, so the move has to find a free name
    // instead of writing over this file.
    QFile taken(recordings + QStringLiteral("/cast.mp4"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("someone else's");
    taken.close();
    rig.monitor.startMonitoring(false);
    QFile movie(home.screenshots() + QStringLiteral("/cast.mp4"));
    ASSERT_TRUE(movie.open(QIODevice::WriteOnly));
    movie.write(QByteArray(4096, 'm'));
    movie.close();

    // The first scan leaves the movie where it is. Only the second, with nothing written in
    // between, moves it, so a recording still growing is not pulled away.
    rig.monitor.rescanNow();
    EXPECT_TRUE(QFile::exists(movie.fileName()));
    rig.monitor.rescanNow();
    EXPECT_FALSE(QFile::exists(movie.fileName()));
    // Without a readable frame the still is tried five times, 0.8 s apart.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !announced.isEmpty(); }, 8000));
    // The path has the new name with its counter, while the name reported beside it is still the
    // one the movie was found under.
    EXPECT_EQ(announced, QList<QString> {recordings + QStringLiteral("/cast (1).mp4|cast.mp4")});
    QFile kept(recordings + QStringLiteral("/cast.mp4"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("someone else's"));
}

// Quitting while a recording's still is being made: the still stops trying,
// ends with the service, before the movie reader goes, and announces nothing.
TEST(ScreenshotQuitTest, AStillInTheMakingEndsWithTheServiceBeforeTheMovieReaderGoes)
{
    const ScratchHome home;
    // Held by pointer so that the test can destroy the service at a chosen moment, while the
    // scratch home lives on.
    auto rig = std::make_unique<testing::ScreenshotRig>();
    rig->defaults.setValue(ScreenshotFolders::recordingSavePathKey, QStringLiteral("~/Videos"));
    QDir().mkpath(home.path() + QStringLiteral("/Videos"));
    bool announced = false;
    rig->monitor.onScreenRecordingCaptured
        = [&announced](const QString&, const QImage&, const QString&) { announced = true; };
    rig->monitor.startMonitoring(false);
    QFile movie(home.screenshots() + QStringLiteral("/cast.mp4"));
    ASSERT_TRUE(movie.open(QIODevice::WriteOnly));
    movie.write(QByteArray(4096, 'm'));
    movie.close();
    rig->monitor.rescanNow();
    rig->monitor.rescanNow();
    ASSERT_FALSE(QFile::exists(movie.fileName())) << "moved, and its still is being made";

    QElapsedTimer quitting;
    quitting.start();
    rig.reset();
    // Five tries 0.8 s apart have four pauses, about 3.2 s in all. A shutdown that sat through
    // them would exceed this limit.
    EXPECT_LT(quitting.elapsed(), 2000) << "the still stops trying at once";
    // Work left in the pool could still queue an announcement for this thread. Letting the pool
    // finish and then delivering the queued events gives a late one its chance to set the flag.
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(10000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(announced);
}

} // namespace
} // namespace larkspire
